// A module that loads but has no pluginMain, for the plug-in scan's "Can not register" case.
extern "C" int tinyNoMainMarker() { return 1; }
