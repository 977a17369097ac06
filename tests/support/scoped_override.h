// A value replaced for the length of a scope: a seam's function pointer or a hook installed by its
// setter, put back however the scope is left (a failed ASSERT returns early).
#pragma once

#include <functional>

namespace korvi_test {

template <class T>
struct NonDeduced {
    using Type = T;
};

template <class T>
class ScopedOverride {
public:
    // A variable, such as a seam's function pointer.
    ScopedOverride(T& target, typename NonDeduced<T>::Type value)
        : m_restore([&target, saved = target] { target = saved; })
    {
        target = value;
    }
    // A setter that answers the value it replaces, such as SetUnhandledExceptionHandler.
    ScopedOverride(T (*set)(T), typename NonDeduced<T>::Type value)
        : m_restore([set, saved = set(value)] { set(saved); })
    {
    }
    ~ScopedOverride() { m_restore(); }
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    std::function<void()> m_restore;
};

}  // namespace korvi_test
