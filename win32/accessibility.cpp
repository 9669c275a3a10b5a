#include "win32/accessibility.h"

#include "win32/system_calls.h"
#include "win32/wide_text.h"

#include <initguid.h>

#include <oleacc.h>

#include <array>

namespace quorel::win32 {

namespace {

// UI Automation's LiveSetting property and the event that goes with it (Windows 8), which the
// Windows 7 headers the program is built against do not name.
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
DEFINE_GUID(liveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d,
            0x58, 0xeb);
constexpr LONG politeLiveSetting = 1;
constexpr DWORD liveRegionChangedEvent = 0x8019;

} // namespace

AccessibleNames::AccessibleNames() = default;

AccessibleNames::~AccessibleNames() = default;

AccessibleNames::ComApartment::~ComApartment() {
    if (m_started)
        ole32Calls().CoUninitialize();
}

bool AccessibleNames::ComApartment::start() {
    auto *initialize = ole32Calls().CoInitializeEx;
    // S_FALSE: already started on this thread, which still takes a CoUninitialize.
    m_started = initialize && SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    return m_started;
}

IAccPropServices *AccessibleNames::services() {
    if (!m_tried) {
        m_tried = true;
        auto *createInstance = ole32Calls().CoCreateInstance;
        if (!createInstance || !m_com.start())
            return nullptr;
        if (FAILED(createInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IAccPropServices,
                                  reinterpret_cast<void **>(m_services.ReleaseAndGetAddressOf()))))
            m_services.Reset();
    }
    return m_services.Get();
}

// A name the layer refuses leaves the control with the one Windows derives from its caption, so
// the program goes on; a refused service is not asked again.
void AccessibleNames::set(HWND control, std::u16string_view name, std::u16string_view description) {
    if (!services())
        return;
    HRESULT result = S_OK;
    if (!name.empty())
        result = m_services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME,
                                            wide(name).c_str());
    if (SUCCEEDED(result) && !description.empty())
        result = m_services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF,
                                            PROPID_ACC_DESCRIPTION, wide(description).c_str());
    if (result == E_OUTOFMEMORY || result == RPC_E_WRONG_THREAD)
        m_services.Reset();
}

void AccessibleNames::announceChange(HWND control) {
    if (services()) {
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = politeLiveSetting;
        // Refused, the event below still tells a reader that follows every change.
        static_cast<void>(m_services->SetHwndProp(control, OBJID_CLIENT, CHILDID_SELF,
                                                  liveSettingProperty, polite));
    }
    NotifyWinEvent(liveRegionChangedEvent, control, OBJID_CLIENT, CHILDID_SELF);
}

void AccessibleNames::clear(HWND control) {
    if (!m_services)
        return;
    std::array<MSAAPROPID, 3> properties{PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION,
                                         liveSettingProperty};
    // Its result changes nothing: the control goes with its window either way.
    static_cast<void>(m_services->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF,
                                                 properties.data(),
                                                 static_cast<int>(properties.size())));
}

} // namespace quorel::win32
