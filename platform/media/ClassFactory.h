// The objects CoCreateInstance can make, by class id.
#pragma once

#include "platform/media/MediaGuids.h"

class IUnknown;

// A new object of the class with one reference, or null for an unknown class.
IUnknown* CreateMediaObject(REFCLSID clsid);
