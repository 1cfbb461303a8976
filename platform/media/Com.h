// Start and end of the media runtime and creation of media objects by class.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/media/MediaGuids.h"

class IUnknown;

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

// Starts the media runtime (once per process; later calls count up and return
// S_FALSE). Must precede CoCreateInstance.
HRESULT CoInitializeEx(void* reserved, DWORD flags);
// Counts one CoInitializeEx down. The runtime itself stays loaded until exit.
void CoUninitialize();

// Creates an object of a known class (CLSID_FilterGraph, the renderers) and
// hands out the interface iid. REGDB_E_CLASSNOTREG for an unknown class,
// CLASS_E_NOAGGREGATION for an outer object, CO_E_NOTINITIALIZED before
// CoInitializeEx.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out);
