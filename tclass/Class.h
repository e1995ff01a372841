// tclass::Class: the root of every persistent or UI-bound class. An object answers
// its class record, copies its declared members from a related object and saves and
// loads itself in the text object format.
#pragma once

#include <string>

#include "tclass/ClassDress.h"
#include "tclass/ClassInfo.h"
#include "tclass/ObjectHandle.h"

namespace tclass {

class Class {
public:
    // The descriptor of classes without members of their own: no name, no members.
    using Dress = ClassDress;

    Class() = default;
    Class(const Class&) = default;
    Class& operator=(const Class&) = default;

    virtual const ClassInfo* GetClassInfo() const;
    virtual ~Class();
    // Member-wise copy through the class descriptors; false when the two classes are
    // not related and nothing was copied.
    virtual bool CopyFrom(const Class& other);

    static ClassInfo& StaticClassInfo();
    static void RegisterClass();

    // {the object's class descriptor, a new list holding only the object}.
    static ObjectHandle MakeHandle(Class* object);

    // The text object format as a file; false when the file cannot be written/read.
    bool SaveText(const std::string& path);
    bool LoadText(const std::string& path);
};

}  // namespace tclass
