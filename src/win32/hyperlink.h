// A static control that opens its address through the shell when clicked.
#pragma once

#include "link_target.h"

#include <windows.h>

#include <string>

class Thyperlink {
public:
    Thyperlink() = default;
    Thyperlink(const Thyperlink&) = delete;
    Thyperlink& operator=(const Thyperlink&) = delete;
    ~Thyperlink();

    // Takes over the label: hand cursor, underline under the mouse, caption as address.
    void attach(HWND label);

    nelvane::TAddressType AddressType() const { return addressType_; }
    void setAddressType(nelvane::TAddressType value) { addressType_ = value; }
    nelvane::TWindowSize WindowSize() const { return windowSize_; }
    void setWindowSize(nelvane::TWindowSize value) { windowSize_ = value; }
    const std::string& Address() const { return address_; }
    void setAddress(std::string value) { address_ = std::move(value); }
    HWND handle() const { return label_; }

    // The open action, run by a click on the label.
    void OpenAddress();

private:
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT onSetText(const char* caption, WPARAM wParam, LPARAM lParam);
    void setUnderline(bool on);

    HWND label_ = nullptr;
    HFONT plainFont_ = nullptr;
    HFONT underlinedFont_ = nullptr;
    bool trackingLeave_ = false;
    nelvane::TAddressType addressType_ = nelvane::atPage;
    nelvane::TWindowSize windowSize_ = nelvane::wsNormal;
    std::string address_;
};
