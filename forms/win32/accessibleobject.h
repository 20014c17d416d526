#ifndef FORMS_WIN32_ACCESSIBLEOBJECT_H
#define FORMS_WIN32_ACCESSIBLEOBJECT_H

#include <windows.h>
#include <oleacc.h>

#include <new>
#include <utility>

namespace forms::win32 {

// What the runtime's accessible objects share: the COM object's lifetime, no
// type library, and the system's standard object for the same window, which
// answers what the runtime leaves to the system.
class AccessibleObject : public IAccessible
{
public:
    // The answer to WM_GETOBJECT for a window's client area: a new object of
    // class T made from the window's standard object and the arguments, or
    // 0, for the system to answer with its own, where one cannot be made.
    template <class T, class... Arguments>
    static LRESULT objectResult(HWND window, WPARAM flags, Arguments &&...arguments)
    {
        IAccessible *standard = standardObject(window);
        if (!standard)
            return 0;
        T *object = new (std::nothrow) T(standard, std::forward<Arguments>(arguments)...);
        if (!object) {
            standard->Release();
            return 0;
        }
        return resultFor(object, flags);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID locale,
                                            DISPID *ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS *parameters,
                                     VARIANT *result, EXCEPINFO *exception, UINT *argumentError) override;

protected:
    explicit AccessibleObject(IAccessible *standard);
    virtual ~AccessibleObject();

    IAccessible *standard() const { return m_standard; }

private:
    static IAccessible *standardObject(HWND window);
    // Hands the object to the client, which then holds it alone.
    static LRESULT resultFor(AccessibleObject *object, WPARAM flags);

    LONG m_references = 1;
    IAccessible *m_standard;
};

} // namespace forms::win32

#endif
