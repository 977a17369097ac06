// Flicker-free painting: a window paints into an off-screen bitmap that is copied to the screen in
// one BitBlt, and its background is never erased on its own.
#pragma once

#include "platform/wtl/window.h"

// An off-screen bitmap compatible with a device context, covering one rectangle of it: drawing at
// the rectangle's own coordinates lands in the bitmap, which the destructor copies to the target.
// When the bitmap cannot be made, drawing goes straight to the target.
class CMemoryDC {
public:
    CMemoryDC(HDC target, const RECT& area) : m_target(target), m_area(area), m_dc(target)
    {
        int width = area.right - area.left;
        int height = area.bottom - area.top;
        if (width <= 0 || height <= 0)
            return;
        HDC dc = ::CreateCompatibleDC(target);
        HBITMAP bitmap = dc ? ::CreateCompatibleBitmap(target, width, height) : nullptr;
        if (!bitmap) {
            if (dc)
                ::DeleteDC(dc);
            return;
        }
        m_dc = dc;
        m_bitmap = bitmap;
        m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
        ::SetViewportOrgEx(m_dc, -area.left, -area.top, nullptr);
    }
    ~CMemoryDC()
    {
        if (!m_bitmap)
            return;
        ::SetViewportOrgEx(m_dc, 0, 0, nullptr);
        ::BitBlt(m_target, m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, m_dc, 0,
                 0, SRCCOPY);
        ::SelectObject(m_dc, m_oldBitmap);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    operator HDC() const { return m_dc; }
    bool IsOffScreen() const { return m_bitmap != nullptr; }

private:
    HDC m_target;
    RECT m_area;
    HDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
};

// The painting mix-in. T has void DoPaint(HDC) and chains this map: WM_PAINT paints the update
// rectangle; WM_PAINT or WM_PRINTCLIENT with a device context in wParam paint the whole client area
// into it.
template <class T>
class CDoubleBufferImpl {
public:
    BEGIN_MSG_MAP(CDoubleBufferImpl)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_PRINTCLIENT, OnPaint)
    END_MSG_MAP()

    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 1; }

    LRESULT OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
    {
        T* pT = static_cast<T*>(this);
        if (wParam) {
            RECT client;
            pT->GetClientRect(&client);
            CMemoryDC dc(reinterpret_cast<HDC>(wParam), client);
            pT->DoPaint(dc);
        } else {
            PAINTSTRUCT paint;
            HDC target = pT->BeginPaint(&paint);
            if (target) {
                CMemoryDC dc(target, paint.rcPaint);
                pT->DoPaint(dc);
            }
            pT->EndPaint(&paint);
        }
        return 0;
    }
};
