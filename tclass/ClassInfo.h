// tclass::ClassInfo: the record of one reflected class and the class registry built
// from the records: the class tree with replacements, lookup and creation by name,
// and the numbering that makes a kind test one AND and one comparison.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Guid.h"

namespace tclass {

class Class;
class ClassDress;

using Factory = Class* (*)();

class ClassInfo {
public:
    uint32_t id = 0;              // 0 until NumberAll
    ClassInfo* parent = nullptr;  // none for a root
    ClassDress* dress = nullptr;  // owned by the registry; records may share one
    std::string name;
    tutil::Guid guid;
    std::vector<ClassInfo*> children;  // registration order
    int16_t version = 0;
    bool replaced = false;  // another class took this one's place
    Factory factory = nullptr;

    ClassInfo() = default;
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    // Registry-wide numbering state.
    static inline uint8_t bits = 0;        // bits used by inner classes
    static inline uint8_t leafBits = 0;    // bits of the largest leaf serial
    static inline uint32_t threshold = 0;  // 1 << bits; ids below it belong to inner classes

    // Every record in registration order.
    static std::vector<ClassInfo*>& All();

    // What every class's RegisterClass does: names the record, links it under `base`
    // (followed along replacements; none for a root), lists it, sets the factory and
    // completes the registration with Register.
    static void RegisterUnder(ClassInfo& record, ClassInfo* base, const std::string& name, const std::string& guidText,
                              int16_t version, ClassDress* dress, bool replace, Factory factory);
    // Stores version, descriptor and GUID, links the descriptor and, with `replace`,
    // puts the record in its parent's place. The registry takes the heap-made
    // descriptor over and frees it at exit or unload.
    static void Register(ClassInfo& record, const tutil::Guid& guid, int16_t version, ClassDress* dress, bool replace);

    // The record named `name` in the subtree of `start`, replacements followed; or none.
    static ClassInfo* FindByName(ClassInfo* start, const std::string& name);

    // Numbers every record. False, with every id left 0, when the tree needs more
    // than 32 bits of id.
    static bool NumberAll(uint8_t minBits, uint32_t minLeaves);

    // True when `object`'s class is `test` or derived from it (after NumberAll).
    static bool IsKindOf(const ClassInfo& test, const ClassInfo& object)
    {
        if (test.id < threshold) return (test.id & object.id) == test.id;
        return test.id == object.id;
    }

    // The same question answered by walking the parents; valid before numbering too.
    static bool IsDerivedFrom(const ClassInfo* record, const ClassInfo* base);

    // The record reached by following replacements from this one.
    ClassInfo* Final();
};

}  // namespace tclass
