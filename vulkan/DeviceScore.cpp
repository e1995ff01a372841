// Suitability and score of a physical device for a surface, and the queue-family rule.
#include "vulkan/SurfaceQueries.h"
#include "vulkan/VulkanCalls.h"
#include "vulkan/VulkanDevice.h"

namespace tgl {

// The last family offering both graphics and present takes both roles; without one, the first of
// each kind is used. With 0 graphics and compute, 1 present only and 2 graphics and present, the
// result is graphics 2, present 2, compute 0.
bool VulkanDevice::ChooseQueueFamilies(const std::vector<QueueFamilyOffer>& offers, QueueFamilies& families)
{
    families = {};
    for (uint32_t i = 0; i < offers.size(); ++i) {
        const QueueFamilyOffer& offer = offers[i];
        const bool graphics = (offer.flags & VK_QUEUE_GRAPHICS_BIT) != 0;
        if (offer.present && graphics) {
            // A family with both wins over earlier choices.
            families.hasGraphics = families.hasPresent = true;
            families.graphics = families.present = i;
        } else if (offer.present) {
            if (!families.hasPresent) {
                families.hasPresent = true;
                families.present = i;
            }
        } else if (graphics) {
            if (!families.hasGraphics) {
                families.hasGraphics = true;
                families.graphics = i;
            }
        }
        // Tested apart from the chain above, so a family already chosen for graphics or present
        // can serve compute too. The first one found stays.
        if ((offer.flags & VK_QUEUE_COMPUTE_BIT) && !families.hasCompute) {
            families.hasCompute = true;
            families.compute = i;
        }
    }
    return families.hasGraphics && families.hasPresent && families.hasCompute;
}

bool VulkanDevice::FindQueueFamilies(VkPhysicalDevice device, VkSurfaceKHR surface, QueueFamilies& families)
{
    families = {};
    uint32_t count = 0;
    Vk().vkGetPhysicalDeviceQueueFamilyProperties(device, &count, nullptr);
    std::vector<VkQueueFamilyProperties> properties(count);
    Vk().vkGetPhysicalDeviceQueueFamilyProperties(device, &count, properties.data());
    // The second call writes back how many entries it filled, so surplus ones are dropped.
    properties.resize(count);
    if (properties.empty()) return false;
    std::vector<QueueFamilyOffer> offers;
    // An offer's position is used as the Vulkan family index, so no family may be skipped here.
    for (uint32_t i = 0; i < properties.size(); ++i)
        offers.push_back({properties[i].queueFlags, SurfacePresentSupport(device, i, surface)});
    return ChooseQueueFamilies(offers, families);
}

// Writes score, formats and colour space into the object as it goes, so after a false result they
// may be partly filled and must not be used.
bool VulkanDevice::ScoreOffer(const DeviceOffer& offer, const DeviceRequirements& requirements)
{
    score = 0;
    const std::pair<const FeatureRequirement*, VkBool32> features[] = {
        {&requirements.wideLines, offer.features.wideLines},
        {&requirements.fillModeNonSolid, offer.features.fillModeNonSolid},
        {&requirements.geometryShader, offer.features.geometryShader},
        {&requirements.tessellationShader, offer.features.tessellationShader},
        {&requirements.sampleRateShading, offer.features.sampleRateShading},
    };
    for (const auto& [requirement, supported] : features) {
        if (supported)
            score += requirement->score;
        else if (requirement->required)
            return false;
    }

    // Only the best match counts, not the sum. Starting at -1 lets a choice scoring 0 win, while a
    // negative score is never picked. On a tie the earlier choice stays: scores 10, 30, 30, all
    // offered, add 30 and take the second.
    int32_t best = -1;
    for (const SurfaceFormatChoice& choice : requirements.surfaceFormats) {
        bool matched = false;
        for (const VkSurfaceFormatKHR& offered : offer.surfaceFormats)
            matched = matched || (offered.format == choice.format && offered.colorSpace == choice.colorSpace);
        if (matched && choice.score > best) {
            best = choice.score;
            surfaceFormat = choice.format;
            colorSpace = choice.colorSpace;
        }
    }
    if (best >= 0) {
        score += best;
    } else {
        // With no listed format on offer, the surface's first one is taken and adds nothing to the
        // score.
        if (requirements.surfaceFormatRequired || offer.surfaceFormats.empty()) return false;
        surfaceFormat = offer.surfaceFormats[0].format;
        colorSpace = offer.surfaceFormats[0].colorSpace;
    }

    auto qualifies = [&](VkFormat format) { return offer.depthAttachment && offer.depthAttachment(format); };
    best = -1;
    for (const DepthFormatChoice& choice : requirements.depthFormats) {
        if (qualifies(choice.format) && choice.score > best) {
            best = choice.score;
            depthFormat = choice.format;
        }
    }
    if (best >= 0) {
        score += best;
        return true;
    }
    if (requirements.depthFormatRequired) return false;
    // The fallback formats are tried in order and earn no score. If none qualifies the device is
    // still accepted, with the depth format left undefined.
    depthFormat = VK_FORMAT_UNDEFINED;
    for (VkFormat format : {VK_FORMAT_D32_SFLOAT, VK_FORMAT_D32_SFLOAT_S8_UINT, VK_FORMAT_D24_UNORM_S8_UINT}) {
        if (qualifies(format)) {
            depthFormat = format;
            break;
        }
    }
    return true;
}

bool VulkanDevice::ScoreFeaturesAndFormats(VkPhysicalDevice device, VkSurfaceKHR surface,
                                           const DeviceRequirements& requirements)
{
    DeviceOffer offer;
    Vk().vkGetPhysicalDeviceFeatures(device, &supportedFeatures);
    offer.features = supportedFeatures;
    offer.surfaceFormats = SurfaceFormats(device, surface);
    // Asked format by format as ScoreOffer needs it; only optimal tiling counts, linear support
    // does not qualify.
    offer.depthAttachment = [device](VkFormat format) {
        VkFormatProperties formatProperties{};
        Vk().vkGetPhysicalDeviceFormatProperties(device, format, &formatProperties);
        return (formatProperties.optimalTilingFeatures & VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT) != 0;
    };
    return ScoreOffer(offer, requirements);
}

bool VulkanDevice::CheckSuitable(VkPhysicalDevice device, VkSurfaceKHR surface, const DeviceRequirements& requirements)
{
    extensions = {VK_KHR_SWAPCHAIN_EXTENSION_NAME};
    // Cleared before the first return, so a device rejected for its extensions does not keep the
    // family flags of one checked earlier.
    hasGraphicsFamily = hasPresentFamily = hasComputeFamily = false;
    if (!MissingExtensions(device, extensions).empty()) return false;
    graphicsFamily = presentFamily = computeFamily = 0;
    QueueFamilies families;
    const bool found = FindQueueFamilies(device, surface, families);
    // Copied before the test of found, so a rejected device still shows which families it had.
    hasGraphicsFamily = families.hasGraphics;
    hasPresentFamily = families.hasPresent;
    hasComputeFamily = families.hasCompute;
    graphicsFamily = families.graphics;
    presentFamily = families.present;
    computeFamily = families.compute;
    if (!found) return false;

    if (SurfacePresentModeCount(device, surface) == 0) return false;
    if (!ScoreFeaturesAndFormats(device, surface, requirements)) return false;
    // Set only after every check has passed; the other members may already describe a device that
    // was turned down.
    physicalDevice = device;
    return true;
}

}  // namespace tgl
