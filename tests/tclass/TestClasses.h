// The reflected classes the tclass tests work on, registered once into the process's
// class registry by RegisterTestClasses.
//
// Class tree (registration order differs on purpose; see TestClasses.cpp):
//   Shape            Sample   Part   Small   Blob   Class
//     Solid
//       Box  Ball  Rounded
//                    Capsule
//     Surface
//       Plane  Mesh (replaced by ExportMesh, named "" at registration)  (unnamed)
//                SubMesh  LateMesh
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Guid.h"
#include "tclass/Class.h"

namespace tsltest {

// StaticClassInfo and GetClassInfo of a test class.
template <class Self, class Base>
class Reflected : public Base {
public:
    static tclass::ClassInfo& StaticClassInfo()
    {
        static tclass::ClassInfo record;
        return record;
    }
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
};

class Shape : public Reflected<Shape, tclass::Class> {
public:
    int32_t serial = 0;
    struct Dress : tclass::ClassDress {
        Dress();
    };
};

class Solid : public Reflected<Solid, Shape> {
public:
    float volume = 0;
    struct Dress : Shape::Dress {
        Dress();
    };
};

class Box : public Reflected<Box, Solid> {
public:
    float size[3] = {0, 0, 0};
    struct Dress : Solid::Dress {
        Dress();
    };
};

class Ball : public Reflected<Ball, Solid> {};
class Rounded : public Reflected<Rounded, Solid> {};
class Capsule : public Reflected<Capsule, Rounded> {};

class Surface : public Reflected<Surface, Shape> {
public:
    double area = 0;
    struct Dress : Shape::Dress {
        Dress();
    };
};

class Plane : public Reflected<Plane, Surface> {};
class Mesh : public Reflected<Mesh, Surface> {};
class SubMesh : public Reflected<SubMesh, Mesh> {};
class ExportMesh : public Reflected<ExportMesh, Mesh> {};
class LateMesh : public Reflected<LateMesh, Mesh> {};
class Unnamed : public Reflected<Unnamed, Surface> {};

// A nested object of the text format: a part may hold one inner part, made on demand
// when a text names it.
class Part : public Reflected<Part, tclass::Class> {
public:
    int32_t size = 3;
    std::string label = "leg";
    std::unique_ptr<Part> inner;
    struct Dress : tclass::ClassDress {
        Dress();
        void WriteExtraText(const tclass::Class* object, std::vector<std::string>& lines,
                            const std::string& indentation) const override;
        tclass::ObjectHandle CreateChild(tclass::Class* object, const std::string& childName,
                                         const std::vector<std::string>& values) const override;
    };
    int Depth() const { return inner ? 1 + inner->Depth() : 0; }
};

// One member of every value type and creator, and a nested Part.
class Sample : public Reflected<Sample, tclass::Class> {
public:
    int8_t tiny = -5;
    uint8_t flag = 1;
    uint8_t flags2[2] = {0, 1};
    int16_t shortValue = -300;
    int16_t pair16[2] = {1, 2};
    int16_t quad16[4] = {1, 2, 3, 4};
    int32_t number = 123456;
    std::vector<int32_t> numbers{7, -8, 9};
    float ratio = 0.113493f;
    float color[3] = {0.9f, 0.9f, 0.9f};
    double length = 0.1;
    double point2[2] = {1.5, -2.25};
    double point3[3] = {1.0 / 3.0, 0, 1e-20};
    std::string text = "say \"hi\", then\nbye";
    std::vector<std::string> paths{"a.png", "b,c.png"};
    tutil::Guid guid = tutil::GuidFromString("9c4e1a07-5b32-4d8f-a6e1-2f7b0c93d458");
    int16_t mode = 1;
    int16_t anchors[4] = {1, 1, 0, 0};
    std::vector<int16_t> modeList{2, 0};
    int16_t unsaved = 9;
    Part part;
    struct Dress : tclass::ClassDress {
        Dress();
        void WriteExtraText(const tclass::Class* object, std::vector<std::string>& lines,
                            const std::string& indentation) const override;
        tclass::ObjectHandle CreateChild(tclass::Class* object, const std::string& childName,
                                         const std::vector<std::string>& values) const override;
    };
};

// The small class of the hand-built binary stream; counts its live objects.
class Small : public Reflected<Small, tclass::Class> {
public:
    static inline int alive = 0;
    int16_t mode = 0;
    float size[3] = {0, 0, 0};
    std::string label;
    std::vector<int32_t> ids;
    Small() { ++alive; }
    ~Small() override { --alive; }
    struct Dress : tclass::ClassDress {
        Dress();
    };
};

// A class with an extra block: its payload, which must start with "ok" to be accepted.
class Blob : public Reflected<Blob, tclass::Class> {
public:
    static inline int alive = 0;
    int32_t tag = 0;
    std::string payload;
    bool refuseExtra = false;  // the extra bytes cannot be made
    Blob() { ++alive; }
    ~Blob() override { --alive; }
    struct Dress : tclass::ClassDress {
        Dress();
        bool WriteExtraBinary(const tclass::Class* object, std::vector<uint8_t>& bytes,
                              std::vector<std::string>& report) const override;
        bool ReadExtraBinary(tclass::Class* object, const uint8_t* bytes, uint64_t size, uint16_t classVersion,
                             uint16_t streamVersion) const override;
    };
};

extern const tclass::EnumTable modeTable;  // none, fix, scale

// Registers the classes above once and numbers the tree.
void RegisterTestClasses();

}  // namespace tsltest
