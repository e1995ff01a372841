// The start-up registration of every reflected class of the add-on, in its fixed
// order. The add-on runs it from its static initialisation, before the host calls any
// entry point; tests call it directly.
#pragma once

namespace plugin {

// Registers all classes once; later calls do nothing.
void RegisterClasses();

}  // namespace plugin
