// Reads the client area of a top-level window through its accessible object,
// as a screen reader does, and prints what it finds, tab-separated:
//
//   window  <role>  <state>  <left,top,width,height>  <default action>  <name>
//   child   <number>  <object|element>  <role>  <state>  <left,top,width,height>  <hit>  <name>
//   navigation  <numbers>
//
// one child line for each child that AccessibleChildren gives, numbered from 1
// in its order. A child window is an object of its own, described by its
// client area, as a reader announces it. <hit> is the child that a hit
// test at the child's centre finds (0: the window itself, - : nothing), and
// navigation the children in the order that first child / next child gives.
// States are hexadecimal; a missing text prints as "-". With --click, the
// window's default action is done after the listing. With --press <number>,
// that child button is clicked, and each change of value that a child
// window then tells within a few seconds prints as
//
//   told  <number>
//
// Usage: accessibilityprobe <window title> [--click | --press <number>]
//
// Interfaces are named by __uuidof: the import library of oleacc takes
// IID_IAccessible for a function of the DLL, not for the interface's id.
#include <windows.h>
#include <oleacc.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Releases a COM pointer at the end of its scope.
template <class T>
class Held
{
public:
    Held() = default;
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
    ~Held()
    {
        if (m_pointer)
            m_pointer->Release();
    }

    T *get() const { return m_pointer; }
    T *operator->() const { return m_pointer; }
    T **out() { return &m_pointer; }

private:
    T *m_pointer = nullptr;
};

VARIANT childId(long id)
{
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}

std::string utf8(const wchar_t *text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    return result;
}

// A text of an object, "-" where it has none.
std::string text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR *), IAccessible *object, long id)
{
    BSTR value = nullptr;
    if ((object->*get)(childId(id), &value) != S_OK || !value)
        return "-";
    std::string result = SysStringLen(value) ? utf8(value, int(SysStringLen(value))) : "-";
    SysFreeString(value);
    return result;
}

long number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT *), IAccessible *object, long id)
{
    VARIANT value;
    VariantInit(&value);
    if (FAILED((object->*get)(childId(id), &value)) || value.vt != VT_I4)
        return -1;
    return value.lVal;
}

std::string location(IAccessible *object, long id)
{
    long left = 0, top = 0, width = 0, height = 0;
    if (FAILED(object->accLocation(&left, &top, &width, &height, childId(id))))
        return "-";
    return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(width) + "," +
           std::to_string(height);
}

// One child as AccessibleChildren or a method of the parent gives it: an
// object of its own, or an element of the parent named by its id.
struct Child
{
    IAccessible *object = nullptr; // held by the list
    long id = CHILDID_SELF;
    HWND window = nullptr;
};

Child childOf(const VARIANT &variant, IAccessible *parent)
{
    Child child;
    if (variant.vt == VT_DISPATCH && variant.pdispVal) {
        IAccessible *object = nullptr;
        if (SUCCEEDED(variant.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void **>(&object)))) {
            child.object = object;
            WindowFromAccessibleObject(object, &child.window);
        }
    } else if (variant.vt == VT_I4) {
        parent->AddRef();
        child.object = parent;
        child.id = variant.lVal;
    }
    return child;
}

// The number of a child in the list, 0 for the window itself, -1 for none.
int numberOf(const Child &found, const std::vector<Child> &children, IAccessible *parent)
{
    if (found.object == parent && found.id == CHILDID_SELF)
        return 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Child &child = children[i];
        const bool same = found.window ? found.window == child.window : found.object == parent && found.id == child.id;
        if (same)
            return int(i) + 1;
    }
    return -1;
}

void release(Child &child)
{
    if (child.object)
        child.object->Release();
    child.object = nullptr;
}

// The child found where the hit test points, as a number of the list.
std::string hit(IAccessible *parent, const std::vector<Child> &children, const std::string &place)
{
    long left = 0, top = 0, width = 0, height = 0;
    if (std::sscanf(place.c_str(), "%ld,%ld,%ld,%ld", &left, &top, &width, &height) != 4)
        return "-";
    VARIANT variant;
    VariantInit(&variant);
    if (parent->accHitTest(left + width / 2, top + height / 2, &variant) != S_OK)
        return "-";
    Child found = childOf(variant, parent);
    VariantClear(&variant);
    const int number = numberOf(found, children, parent);
    release(found);
    return number < 0 ? "-" : std::to_string(number);
}

std::string navigation(IAccessible *parent, const std::vector<Child> &children)
{
    std::string order;
    VARIANT at = childId(CHILDID_SELF);
    long direction = NAVDIR_FIRSTCHILD;
    for (std::size_t step = 0; step <= children.size(); ++step) {
        VARIANT next;
        VariantInit(&next);
        if (parent->accNavigate(direction, at, &next) != S_OK)
            break;
        Child child = childOf(next, parent);
        VariantClear(&next);
        const int number = numberOf(child, children, parent);
        release(child);
        order += (order.empty() ? "" : " ") + std::to_string(number);
        if (number < 1)
            break;
        // A child window is passed on by its number among the parent's children.
        at = childId(number);
        direction = NAVDIR_NEXT;
    }
    return order;
}

// The children's windows, for the events that they tell.
std::vector<HWND> watched;
int told = 0;

void CALLBACK valueChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD)
{
    for (std::size_t i = 0; i < watched.size(); ++i) {
        if (watched[i] && watched[i] == window && object == OBJID_CLIENT)
        {
            std::printf("told\t%zu\n", i + 1);
            ++told;
        }
    }
}

// Does a child's default action and lists the changes of value told, until
// one is or a few seconds have passed.
HRESULT pressAndListen(HWND window, const std::vector<Child> &children, std::size_t number)
{
    if (number < 1 || number > children.size() || !children[number - 1].object)
        return E_INVALIDARG;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    for (const Child &child : children)
        watched.push_back(child.window);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, valueChanged,
                                         process, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook)
        return HRESULT_FROM_WIN32(GetLastError());
    // Pressed as the mouse presses it: the compatibility layer's standard
    // objects have no default action for a button.
    const HWND pressed = children[number - 1].window;
    const HRESULT result = pressed && PostMessageW(pressed, BM_CLICK, 0, 0) ? S_OK : E_INVALIDARG;
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (SUCCEEDED(result) && !told && GetTickCount64() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    return result;
}

int fail(const char *what, HRESULT result)
{
    std::fprintf(stderr, "accessibilityprobe: %s failed (0x%08lx)\n", what, static_cast<unsigned long>(result));
    return 1;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        std::fputs("usage: accessibilityprobe <window title> [--click | --press <number>]\n", stderr);
        return 2;
    }
    const bool click = argc > 2 && std::wstring(argv[2]) == L"--click";
    const long press = argc > 3 && std::wstring(argv[2]) == L"--press" ? std::wcstol(argv[3], nullptr, 10) : 0;
    _setmode(_fileno(stdout), _O_BINARY);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    HWND window = FindWindowW(nullptr, argv[1]);
    if (!window) {
        std::fprintf(stderr, "accessibilityprobe: no window titled %s\n", utf8(argv[1], -1).c_str());
        return 1;
    }
    Held<IAccessible> client;
    HRESULT result = AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                reinterpret_cast<void **>(client.out()));
    if (FAILED(result))
        return fail("AccessibleObjectFromWindow", result);

    long count = 0;
    if (FAILED(result = client->get_accChildCount(&count)))
        return fail("get_accChildCount", result);
    std::vector<VARIANT> variants(static_cast<std::size_t>(count));
    long obtained = 0;
    if (FAILED(result = AccessibleChildren(client.get(), 0, count, variants.data(), &obtained)))
        return fail("AccessibleChildren", result);
    std::vector<Child> children;
    for (long i = 0; i < obtained; ++i) {
        children.push_back(childOf(variants[std::size_t(i)], client.get()));
        VariantClear(&variants[std::size_t(i)]);
    }

    std::printf("window\t%ld\t%lx\t%s\t%s\t%s\n", number(&IAccessible::get_accRole, client.get(), CHILDID_SELF),
                number(&IAccessible::get_accState, client.get(), CHILDID_SELF),
                location(client.get(), CHILDID_SELF).c_str(),
                text(&IAccessible::get_accDefaultAction, client.get(), CHILDID_SELF).c_str(),
                text(&IAccessible::get_accName, client.get(), CHILDID_SELF).c_str());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Child &child = children[i];
        if (!child.object) {
            std::printf("child\t%zu\tnone\n", i + 1);
            continue;
        }
        // A child window is described by its client area, as a reader announces it.
        Held<IAccessible> area;
        IAccessible *described = child.object;
        if (child.window && SUCCEEDED(AccessibleObjectFromWindow(child.window, DWORD(OBJID_CLIENT),
                                                                 __uuidof(IAccessible),
                                                                 reinterpret_cast<void **>(area.out()))))
            described = area.get();
        const std::string place = location(described, child.id);
        std::printf("child\t%zu\t%s\t%ld\t%lx\t%s\t%s\t%s\n", i + 1, child.id == CHILDID_SELF ? "object" : "element",
                    number(&IAccessible::get_accRole, described, child.id),
                    number(&IAccessible::get_accState, described, child.id), place.c_str(),
                    hit(client.get(), children, place).c_str(),
                    text(&IAccessible::get_accName, described, child.id).c_str());
    }
    std::printf("navigation\t%s\n", navigation(client.get(), children).c_str());
    std::fflush(stdout);

    if (click && FAILED(result = client->accDoDefaultAction(childId(CHILDID_SELF))))
        return fail("accDoDefaultAction", result);
    if (press && FAILED(result = pressAndListen(window, children, std::size_t(press))))
        return fail("the press of a child", result);
    std::fflush(stdout);
    for (Child &child : children)
        release(child);
    return 0;
}
