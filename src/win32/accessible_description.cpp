// Descriptions through the system's annotation service (oleacc's IAccPropServices),
// which keeps them with the control's window.
#include "accessible_description.h"

#include <initguid.h> // defines the service's GUIDs here

#include <objbase.h>
#include <oleacc.h>

#include <memory>

namespace {

// COM on this thread for as long as the annotation is being made.
class ComApartment {
public:
    ComApartment() : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(result_))
            ::CoUninitialize();
    }

private:
    HRESULT result_;
};

struct Releaser {
    void operator()(IUnknown* object) const { object->Release(); }
};

} // namespace

void setAccessibleDescription(HWND control, const wchar_t* description) {
    const ComApartment apartment;
    IAccPropServices* created = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IAccPropServices, reinterpret_cast<void**>(&created))))
        return;
    const std::unique_ptr<IAccPropServices, Releaser> services(created);
    services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_DESCRIPTION, description);
}
