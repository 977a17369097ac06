#include "support/x_display.h"

#include <X11/Xlib.h>

namespace korvi_test {

namespace {

// A connection of its own for one question: its answer comes once the display has carried out
// every request that reached it before.
class Connection {
public:
    Connection() : m_display(XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* get() const { return m_display; }

private:
    Display* m_display;
};

}  // namespace

std::vector<std::uintptr_t> DisplayStackingOrder()
{
    std::vector<std::uintptr_t> order;
    Connection display;
    if (!display.get())
        return order;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // The children come from the bottom up.
    if (XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count)) {
        for (unsigned int i = count; i > 0; --i)
            order.push_back(children[i - 1]);
        XFree(children);
    }
    return order;
}

}  // namespace korvi_test
