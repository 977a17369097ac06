// Dialogs whose template is built in memory each time they are created: the standard DLGTEMPLATE
// form, written by CDialogTemplateWriter, and CResourcelessDlg, a modeless dialog made from it.
#pragma once

#include "platform/wtl/dialog.h"

#include <new>

// Writes a DLGTEMPLATE with its DLGITEMTEMPLATEs: texts as UTF-16 converted from the active code
// page, classes as ordinals, every record padded with zero bytes to a multiple of 4. Without a
// buffer it only counts the bytes, so that the same calls can first measure, then write.
class CDialogTemplateWriter {
public:
    // The atoms of the predefined control classes the program's templates use.
    static constexpr WORD kButtonClass = 0x0080;
    static constexpr WORD kStaticClass = 0x0082;
    static constexpr WORD kListBoxClass = 0x0083;

    explicit CDialogTemplateWriter(BYTE* buffer = nullptr) : m_buffer(buffer) {}

    // The header, with no menu and the default dialog class; DS_SETFONT is the caller's to give
    // in the style. The item count is set by the controls written.
    void Header(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, LPCSTR caption, WORD pointSize,
                LPCSTR faceName)
    {
        Dword(style);
        Dword(exStyle);
        m_countOffset = m_size;
        Word(0);
        Word(static_cast<WORD>(x));
        Word(static_cast<WORD>(y));
        Word(static_cast<WORD>(cx));
        Word(static_cast<WORD>(cy));
        Word(0);  // no menu
        Word(0);  // the default dialog class
        Text(caption);
        if (style & DS_SETFONT) {
            Word(pointSize);
            Text(faceName);
        }
        Align();
    }

    // classAtom: one of the k...Class atoms above.
    void Control(DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id, WORD classAtom,
                 LPCSTR text)
    {
        Dword(style);
        Dword(exStyle);
        Word(static_cast<WORD>(x));
        Word(static_cast<WORD>(y));
        Word(static_cast<WORD>(cx));
        Word(static_cast<WORD>(cy));
        Word(id);
        Word(0xFFFF);  // an ordinal follows
        Word(classAtom);
        Text(text);
        Word(0);  // no creation data
        Align();
        ++m_count;
        if (m_buffer)
            reinterpret_cast<WORD*>(m_buffer + m_countOffset)[0] = m_count;
    }

    size_t GetSize() const { return m_size; }
    WORD GetControlCount() const { return m_count; }

private:
    void Word(WORD value)
    {
        if (m_buffer)
            *reinterpret_cast<WORD*>(m_buffer + m_size) = value;
        m_size += sizeof(WORD);
    }
    void Dword(DWORD value)
    {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Text(LPCSTR text)
    {
        if (text && *text) {
            int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
            if (length > 1) {
                if (m_buffer)
                    ::MultiByteToWideChar(CP_ACP, 0, text, -1, reinterpret_cast<LPWSTR>(m_buffer + m_size), length);
                m_size += static_cast<size_t>(length) * sizeof(WCHAR);
                return;
            }
        }
        Word(0);
    }
    void Align()
    {
        while (m_size % 4)
            Byte(0);
    }
    void Byte(BYTE value)
    {
        if (m_buffer)
            m_buffer[m_size] = value;
        ++m_size;
    }

    BYTE* m_buffer;
    size_t m_size = 0;
    size_t m_countOffset = 0;
    WORD m_count = 0;
};

// A modeless dialog from a template T writes with void WriteTemplate(CDialogTemplateWriter&).
template <class T, class TBase = CWindow>
class CResourcelessDlg : public CDialogImplBaseT<TBase> {
public:
    // Null when the template memory cannot be had or the window cannot be made.
    HWND Create(HWND hWndParent, LPARAM initParam = 0)
    {
        T* pT = static_cast<T*>(this);
        CDialogTemplateWriter measure;
        pT->WriteTemplate(measure);
        BYTE* memory = new (std::nothrow) BYTE[measure.GetSize()];
        if (!memory)
            return nullptr;
        CDialogTemplateWriter writer(memory);
        pT->WriteTemplate(writer);
        HWND hWnd = this->CreateIndirect(hWndParent, reinterpret_cast<LPCDLGTEMPLATEA>(memory), initParam);
        delete[] memory;
        return hWnd;
    }

    BOOL DestroyWindow() { return ::DestroyWindow(this->m_hWnd); }
};
