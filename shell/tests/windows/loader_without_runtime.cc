// Stands in for WebView2Loader.dll on a machine without the runtime: the loader's entry
// point answers as documented when it finds no installed runtime.
#include <windows.h>

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    CreateCoreWebView2EnvironmentWithOptions(LPCWSTR, LPCWSTR, IUnknown*, IUnknown*) {
  return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
}
