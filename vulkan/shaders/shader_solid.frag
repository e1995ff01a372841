#version 450
// Faces of scene meshes: drops back faces unless asked to keep them, colours the surface
// by the variant TYPE and lays the per-draw overlays (checker, hover, darkening) over it.

// 0 lit shading, 1 the material's 2D mode, 2 plain white, 3 as 0, 4 depth as grey;
// any other value shades as 0.
layout(constant_id = 0) const uint TYPE = 0u;

struct Settings {
    vec4 colorOverlay;
    vec4 colorOverlayWeak;
    vec4 colorHovered;
    vec3 lightColor;
    vec3 lightPos;
    uint isDoubleSidedShading;
    uint isSpecularDisabled;
};

layout(std140, set = 1, binding = 0) uniform EnvSettings {
    Settings settings;
};

struct Material {
    vec3 diffuseColor;
    vec3 specularColor;
    vec3 emissionColor;
    vec3 fillColor;
    vec2 uvScale;
    float diffuseAtt;
    float ambientAtt;
    float shininess;
    float transparency;
    int mode2d;
    int isFillTextureEnabled;
    int isTextureAlphaEnabled;
};

layout(std430, set = 2, binding = 0) readonly buffer Materials {
    Material materials[];
};

layout(set = 3, binding = 0) uniform sampler2D texSampler;

struct MaterialInfo {
    uint flags;
    uint matIndex;
};

layout(push_constant) uniform PushConsts2 {
    layout(offset = 64) MaterialInfo matInfo;
};

layout(location = 0) in vec3 normal;
layout(location = 1) in vec3 worldPos;
layout(location = 2) in vec3 viewPos;
layout(location = 3) in vec2 texCoord;

layout(location = 0) out vec4 outColor;

// Bits of matInfo.flags.
const uint kChecker = 1u;
const uint kCheckerWeak = 2u;
const uint kHovered = 4u;
const uint kDarkened = 8u;
const uint kTextured = 16u;
const uint kSingleChannelTexture = 32u;
const uint kBackFacesDrawn = 64u;
const uint kCheckerViolet = 128u;

const int kModeFill = 0;
const int kModeFlat = 1;
const int kModeToon = 2;

const vec4 kViolet = vec4(0.4, 0.2, 1.0, 1.0);

bool hasFlag(uint flag) { return (matInfo.flags & flag) != 0u; }

// The base colour B: the texture sample where the surface is textured, else the diffuse
// colour. A texel of alpha exactly 0 is cut out when the material asks for it.
vec3 baseColour(Material m)
{
    if (!hasFlag(kTextured)) return m.diffuseColor;
    vec4 texel = texture(texSampler, texCoord * m.uvScale);
    if (hasFlag(kSingleChannelTexture)) return vec3(texel.r);
    if (m.isTextureAlphaEnabled == 1 && texel.a == 0.0) discard;
    return texel.rgb;
}

// Lit shading with the one point light in world space; toon shading in 2D mode 2 of the
// 2D variant takes the same diffuse and specular factors.
vec4 litColour(Material m, vec3 base)
{
    vec3 ambient = settings.lightColor * (base * m.ambientAtt);
    vec3 diffuse = base * m.diffuseAtt;
    vec3 n = normalize(normal);
    vec3 toPoint = normalize(worldPos - viewPos);
    if (settings.isDoubleSidedShading == 1u && dot(toPoint, n) >= 0.0) n = -n;
    vec3 toLight = normalize(settings.lightPos - worldPos);
    float d = max(dot(n, toLight), 0.0);
    diffuse = settings.lightColor * (diffuse * d);
    vec3 r = reflect(toLight, n);
    float s = pow(max(dot(toPoint, r), 0.0), m.shininess);
    vec3 specular = settings.lightColor * (m.specularColor * s);

    if (TYPE == 1u && m.mode2d == kModeToon) {
        vec4 toon = s > 0.97 ? vec4(base + m.specularColor, 1.0) : vec4(base, 1.0);
        return d < 0.1 ? vec4(base / 2.5, 1.0) : toon;
    }
    vec3 result = ambient + diffuse;
    if (settings.isSpecularDisabled == 0u) result += specular;
    return vec4(result, 1.0 - m.transparency);
}

// The surface colour by variant; base receives B for the darkening overlay.
vec4 surfaceColour(out vec3 base)
{
    if (TYPE == 2u) {
        // The white variant reads no material: its darkening weighs as a white base.
        base = vec3(1.0);
        return vec4(1.0);
    }
    Material m = materials[matInfo.matIndex];
    base = baseColour(m);
    bool textureShown = m.isFillTextureEnabled == 1 && hasFlag(kTextured);
    if (TYPE == 1u && m.mode2d == kModeFill) return textureShown ? vec4(base, 1.0) : vec4(m.fillColor, 1.0);
    if (TYPE == 1u && m.mode2d == kModeFlat) return textureShown ? vec4(base, 1.0) : vec4(m.diffuseColor, 1.0);
    if (TYPE == 4u) return vec4(vec3(gl_FragCoord.z), 1.0);
    return litColour(m, base);
}

// Two 3 x 3 pixel squares on the diagonal of every 6 x 6 pixel cell of the window.
bool onChecker()
{
    uvec2 cell = uvec2(gl_FragCoord.xy) % 6u;
    return (cell.x < 3u && cell.y < 3u) || (cell.x > 2u && cell.y > 2u);
}

void main()
{
    if (!hasFlag(kBackFacesDrawn) && !gl_FrontFacing) discard;

    vec3 base;
    vec4 colour = surfaceColour(base);

    if (hasFlag(kChecker) && onChecker()) {
        if (hasFlag(kCheckerWeak))
            colour = mix(colour, settings.colorOverlayWeak, settings.colorOverlayWeak.a);
        else if (hasFlag(kCheckerViolet))
            colour = mix(colour, kViolet, settings.colorOverlayWeak.a);
        else
            colour = mix(colour, settings.colorOverlay, settings.colorOverlay.a);
    }
    if (hasFlag(kHovered)) colour = mix(colour, settings.colorHovered, settings.colorHovered.a);
    if (hasFlag(kDarkened)) colour = mix(colour, vec4(0.0, 0.0, 0.0, 1.0), ((base.r + base.g + base.b) / 3.0) / 3.0);
    outColor = colour;
}
