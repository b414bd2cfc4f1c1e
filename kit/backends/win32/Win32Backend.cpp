/*
 * Shows a picture held in memory in a Win32 window and turns the window's messages into queued
 * window events. Messages travel from pollEvent through DispatchMessageW to the window procedure,
 * which finds the object stored with the window and calls handleMessage; that fills events_, which
 * pollEvent empties in order. Drawing goes the other way: show and WM_PAINT both copy picture_ to
 * the window through blit. Windows delivers a window's messages to the thread that created it, so
 * open and pollEvent must run on the same thread.
 */
#include "kit/hal/Win32Backend.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>

#include "kit/FrameBuffer.h"
#include "kit/Utf16.h"

namespace kit {

namespace {

const wchar_t* const WINDOW_CLASS = L"KitSimulatorWindow";
// Not resizable by dragging: the size follows the zoom.
const DWORD WINDOW_STYLE = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the last argument of CreateWindowExW, the back end itself. Messages that
    // arrive before it find no stored pointer and get the default handling.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!backend) return DefWindowProcW(window, message, wParam, lParam);
    return LRESULT(backend->handleMessage(window, message, uintptr_t(wParam), intptr_t(lParam)));
}

// The outer size of a window whose client area is width x height.
SIZE outerSize(int width, int height)
{
    // The adjusted rectangle starts at negative coordinates, hence the subtractions: with borders
    // of 8 pixels a client width of 1024 becomes -8 to 1032, so 1040.
    RECT r{0, 0, width, height};
    AdjustWindowRect(&r, WINDOW_STYLE, FALSE);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

// The ranges rely on consecutive enumerators in WindowKey: '7' gives Digit0 + 7, and so does
// VK_NUMPAD7. The keypad's Enter needs no case of its own, as Windows reports it as VK_RETURN too.
WindowKey windowKeyOfVirtualKey(unsigned key)
{
    if (key >= '0' && key <= '9') return WindowKey(int(WindowKey::Digit0) + int(key - '0'));
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return WindowKey(int(WindowKey::Digit0) + int(key - VK_NUMPAD0));
    if (key >= VK_F1 && key <= VK_F12) return WindowKey(int(WindowKey::F1) + int(key - VK_F1));
    switch (key) {
    case VK_SNAPSHOT: return WindowKey::PrintScreen;
    case VK_BACK: return WindowKey::Backspace;
    case VK_RETURN: return WindowKey::Enter;
    case VK_ESCAPE: return WindowKey::Escape;
    default: return WindowKey::Other;
    }
}

Win32Backend::Win32Backend() = default;

Win32Backend::~Win32Backend()
{
    // Destroying the window still sends it messages, which reach handleMessage; here in the
    // destructor's body the members they use are still alive.
    if (window_) DestroyWindow(HWND(window_));
    // Each successful timeBeginPeriod needs one timeEndPeriod with the same value.
    if (timerPeriodSet_) timeEndPeriod(1);
}

bool Win32Backend::open(int width, int height, const std::string& title, const Picture* skin, int displayWidth,
                        int displayHeight, std::string& error)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.lpszClassName = WINDOW_CLASS;
    // The class stays registered for the whole process, so a later back end finds it there and
    // uses it; the object is stored per window, not per class.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        error = "cannot open a window (no window class)";
        return false;
    }
    picture_.setUp(width, height, skin, displayWidth, displayHeight);
    const SIZE outer = outerSize(width, height);
    HWND window = CreateWindowExW(0, WINDOW_CLASS, toUtf16(title).c_str(), WINDOW_STYLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                  outer.cx, outer.cy, nullptr, nullptr, instance, this);
    if (!window) {
        error = "cannot open a window (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    window_ = window;
    // Sleeps to the millisecond, for the 60 Hz pacing.
    timerPeriodSet_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    ShowWindow(window, SW_SHOWNORMAL);
    return true;
}

void Win32Backend::setTitle(const std::string& title)
{
    if (window_) SetWindowTextW(HWND(window_), toUtf16(title).c_str());
}

void Win32Backend::resize(int width, int height)
{
    // Done even without a window.
    picture_.resize(width, height);
    if (window_) {
        const SIZE outer = outerSize(width, height);
        SetWindowPos(HWND(window_), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool Win32Backend::usableScreenArea(int& width, int& height) const
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // With no window yet, the handle is null and the primary monitor is taken, so this also works
    // before open.
    const HMONITOR monitor = MonitorFromWindow(HWND(window_), MONITOR_DEFAULTTOPRIMARY);
    if (!monitor || !GetMonitorInfoW(monitor, &info)) return false;
    width = info.rcWork.right - info.rcWork.left;
    height = info.rcWork.bottom - info.rcWork.top;
    return true;
}

bool Win32Backend::windowPlacement(Rect& frame, Rect& usable) const
{
    if (!window_) return false;
    MONITORINFO info{};
    info.cbSize = sizeof info;
    const HMONITOR monitor = MonitorFromWindow(HWND(window_), MONITOR_DEFAULTTOPRIMARY);
    RECT outer{};
    if (!monitor || !GetMonitorInfoW(monitor, &info) || !GetWindowRect(HWND(window_), &outer)) return false;
    // The frame includes title bar and borders, the same corner that moveWindow sets.
    frame = Rect(outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
    usable = Rect(info.rcWork.left, info.rcWork.top, info.rcWork.right - info.rcWork.left,
                  info.rcWork.bottom - info.rcWork.top);
    return true;
}

void Win32Backend::moveWindow(int x, int y)
{
    if (window_) SetWindowPos(HWND(window_), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

intptr_t Win32Backend::handleMessage(void* windowHandle, unsigned message, uintptr_t wParam, intptr_t lParam)
{
    // CreateWindowExW sends messages before it returns, while window_ is still null, so the handle
    // comes from the message.
    const HWND window = HWND(windowHandle);
    WindowEvent e;
    switch (message) {
    case WM_CLOSE:
        e.kind = WindowEvent::Close;  // the program ends; the window goes with the back end
        events_.push_back(e);
        // Returning 0 keeps DefWindowProcW from destroying the window, so window_ stays valid.
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint marks the area as painted; without it Windows would keep producing WM_PAINT
        // and the loop in pollEvent would not end.
        const HDC dc = BeginPaint(window, &paint);
        blit(dc);
        EndPaint(window, &paint);
        return 0;
    }
    // Claims the background is erased: blit covers it anyway, and erasing first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
        SetCapture(window);  // drags that leave the window still reach it
        mouseDown_ = true;
        e.kind = WindowEvent::MouseDown;
        // The macro keeps the sign, needed once a captured drag leaves the window: a low word of
        // 0xFFFB is -5, not 65531.
        e.x = GET_X_LPARAM(lParam);
        e.y = GET_Y_LPARAM(lParam);
        events_.push_back(e);
        return 0;
    case WM_MOUSEMOVE:
        e.kind = WindowEvent::MouseMove;
        e.x = GET_X_LPARAM(lParam);
        e.y = GET_Y_LPARAM(lParam);
        events_.push_back(e);
        return 0;
    case WM_LBUTTONUP:
        e.kind = WindowEvent::MouseUp;
        e.x = GET_X_LPARAM(lParam);
        e.y = GET_Y_LPARAM(lParam);
        events_.push_back(e);
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; otherwise that
        // case would queue a second MouseUp.
        mouseDown_ = false;
        ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        if (mouseDown_) {  // another window took the mouse: the touch ends
            mouseDown_ = false;
            e.kind = WindowEvent::MouseUp;
            // This MouseUp carries no pointer position.
            events_.push_back(e);
        }
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Bit 29 tells that Alt is held. F10 alone also arrives as WM_SYSKEYDOWN, but with the bit
        // clear, and goes on below.
        if (message == WM_SYSKEYDOWN && (lParam & (1 << 29)) != 0) break;  // with Alt: the system's (Alt+F4 closes)
        e.kind = WindowEvent::Key;
        e.key = windowKeyOfVirtualKey(unsigned(wParam));
        e.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        // Bit 30 is set when the key was already down, which marks auto-repeat.
        e.repeat = (lParam & (1 << 30)) != 0;
        if (e.key != WindowKey::Other) {
            events_.push_back(e);
            if (message == WM_SYSKEYDOWN && e.key == WindowKey::F10) return 0;  // not the menu bar's key here
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // Print Screen comes without a key-down.
        if (wParam == VK_SNAPSHOT) {
            e.kind = WindowEvent::Key;
            e.key = WindowKey::PrintScreen;
            e.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
            events_.push_back(e);
            return 0;
        }
        // DefWindowProcW would open the menu on F10's release, so this half is held back as well.
        if (message == WM_SYSKEYUP && wParam == VK_F10) return 0;
        break;
    case WM_CHAR:
        // Typed text as UTF-16 units (a character beyond the BMP comes as
        // two); control characters are the editing keys, sent as keys.
        if (wParam >= 32 && wParam != 127) {
            e.kind = WindowEvent::Text;
            // U+1F600, for example, arrives as 0xD83D and then 0xDE00, giving two events.
            e.unit = Unicode(wParam);
            events_.push_back(e);
        }
        return 0;
    default: break;
    }
    return intptr_t(DefWindowProcW(window, message, WPARAM(wParam), LPARAM(lParam)));
}

bool Win32Backend::pollEvent(WindowEvent& event)
{
    // Messages are fetched only once the queued events are used up. TranslateMessage posts WM_CHAR
    // for a typed key, which this same loop picks up, so the Key event comes before its Text.
    if (events_.empty()) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Many messages queue nothing, so the queue can still be empty here.
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void Win32Backend::blit(void* deviceContext) const
{
    const int width = picture_.width(), height = picture_.height();
    if (width <= 0 || height <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding; BI_RGB reads each pixel as 0x00RRGGBB.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(HDC(deviceContext), 0, 0, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), picture_.pixels(),
                      &info, DIB_RGB_COLORS);
}

// Sends the whole picture, whatever changed, and then forgets the changes; without a window they
// are kept.
void Win32Backend::show()
{
    if (!window_) return;
    const HDC dc = GetDC(HWND(window_));
    blit(dc);
    ReleaseDC(HWND(window_), dc);
    picture_.clearChanges();
}

// Differences divided by clockFrequency give seconds: at 10,000,000 per second, 100,000 ticks are
// 10 ms.
uint64_t Win32Backend::clockTicks() const
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return uint64_t(now.QuadPart);
}

uint64_t Win32Backend::clockFrequency() const
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return uint64_t(frequency.QuadPart);
}

void Win32Backend::sleepMs(uint32_t ms) { Sleep(ms); }

std::string Win32Backend::programPath() const
{
    wchar_t path[32768];
    const DWORD n = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    // A path that does not fit is cut and n equals the buffer size, so that counts as failure too.
    // The bare name returned then makes programFolder return an empty string.
    if (n == 0 || n >= std::size(path)) return "screen-emulator.exe";
    return toUtf8(path);
}

std::string Win32Backend::programFolder() const
{
    const std::string path = programPath();
    const size_t slash = path.find_last_of("\\/");
    // Keeps the final separator, so a file name can be appended directly: "C:\kit\a.exe" gives
    // "C:\kit\".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace kit
