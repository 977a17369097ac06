/*
 * Looks up facts about a type code in one table indexed by the code, and CTavVarType's static
 * queries read that table after a bounds check. CTavVar's shared members keep the text the reader
 * supplies, give values of different classes a fixed order, and check that raw bytes hold a given
 * count of elements. CreateValueForType makes an empty value for a code through a second table of
 * factory functions, also indexed by the code.
 */
#include "metadata/values/tav_values.h"

#include <cstring>

namespace TAVLib {

namespace {

// One row per code 0-13, in code order; codes 14 and above have none.
struct TypeRow {
    const char* name;
    UINT size;
    UINT32 exiv2Type;
    bool hasExiv2Type;
};

// The row index is the type code, so rows must stay in code order and none may be removed. A size
// of 0 marks a code as not valid even though it has a row.
const TypeRow TypeRows[] = {
    {"invalid0", 0, 0x1FFFE, true},
    {"byte", 1, 1, true},
    {"ascii", 1, 2, true},
    {"ushort", 2, 3, true},
    {"ulong", 4, 4, true},
    {"urational", 8, 5, true},
    {"invalid6", 0, 6, true},
    {"undefined", 1, 7, true},
    {"invalid8", 0, 8, true},
    {"slong", 4, 9, true},
    {"srational", 8, 10, true},
    {"iptcdate", 8, 0x10001, true},
    {"iptctime", 11, 0x10002, true},
    {"sysdatetime", 8, 0, false},
};

const WORD TypeRowCount = sizeof(TypeRows) / sizeof(TypeRows[0]);

}  // namespace

BOOL CTavVarType::IsValidCode(WORD code)
{
    return code < TypeRowCount && TypeRows[code].size > 0;
}

UINT CTavVarType::GetCodeSize(WORD code)
{
    return IsValidCode(code) ? TypeRows[code].size : 0;
}

const char* CTavVarType::GetCodeName(WORD code)
{
    // Rows of size 0 still have a name, so this checks only the bound, unlike GetCodeSize.
    return code < TypeRowCount ? TypeRows[code].name : "";
}

BOOL CTavVarType::FromExiv2Type(UINT32 typeId, WORD& code)
{
    // Linear search in which the first matching row wins. The row whose hasExiv2Type is false is
    // skipped, so its stored 0 never matches.
    for (WORD i = 0; i < TypeRowCount; ++i) {
        if (TypeRows[i].hasExiv2Type && TypeRows[i].exiv2Type == typeId) {
            code = i;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CTavVarType::ToExiv2Type(WORD code, UINT32& typeId)
{
    if (code >= TypeRowCount || !TypeRows[code].hasExiv2Type)
        return FALSE;
    typeId = TypeRows[code].exiv2Type;
    return TRUE;
}

TAV_IMPLEMENT_RUNTIME_CLASS(CTavVar, CTavRefCounted)

BOOL CTavVar::GetPrintedText(CString& text) const
{
    if (!m_hasPrintedText)
        return FALSE;
    text = m_printedText;
    return TRUE;
}

void CTavVar::SetPrintedText(const CString& text)
{
    m_printedText = text;
    m_hasPrintedText = true;
}

int CTavVar::CompareClass(const CTavVar& other) const
{
    const CTavRuntimeClass* mine = GetRuntimeClass();
    const CTavRuntimeClass* theirs = other.GetRuntimeClass();
    // Only the same class gives 0. Otherwise the result must not be 0, so Compare treats the two
    // values as different.
    if (mine == theirs)
        return 0;
    if (int order = ThreeWay(GetType().GetCode(), other.GetType().GetCode()))
        return order;
    // The same code in different classes falls back to class names, and the result is forced to -1
    // or 1.
    int order = strcmp(mine->m_className, theirs->m_className);
    return order < 0 ? -1 : 1;
}

BOOL CTavVar::CanRead(const BYTE* data, size_t length, int count, size_t elementSize)
{
    // Example: count 0x7FFFFFFF with elementSize 8 gives about 17.2 billion bytes, which a 32-bit
    // size_t product would wrap below length; the 64-bit product does not.
    return data && count >= 0 &&
           static_cast<unsigned long long>(count) * elementSize <= static_cast<unsigned long long>(length);
}

namespace {

template <class T>
CTavVarPtr MakeEmpty()
{
    return CTavVarPtr(new T());
}

// Indexed by type code; null where the code has no class.
CTavVarPtr (*const EmptyValueMakers[])() = {
    nullptr, MakeEmpty<CTavVarByte>, MakeEmpty<CTavVarAscii>, MakeEmpty<CTavVarShort>, MakeEmpty<CTavVarLong>,
    MakeEmpty<CTavVarRational>, nullptr, MakeEmpty<CTavVarUndefined>, nullptr, MakeEmpty<CTavVarSLong>,
    MakeEmpty<CTavVarSRational>, MakeEmpty<CTavVarIptcDate>, MakeEmpty<CTavVarIptcTime>,
    MakeEmpty<CTavVarSysDateTime>, nullptr, MakeEmpty<CTavVarXmpText>, MakeEmpty<CTavVarXmpArray>,
};

}  // namespace

CTavVarPtr CreateValueForType(const CTavVarType& type)
{
    WORD code = type.GetCode();
    // Codes past the end of the table give an empty pointer instead of indexing beyond it, as do
    // codes whose maker is null.
    if (code >= sizeof(EmptyValueMakers) / sizeof(EmptyValueMakers[0]) || !EmptyValueMakers[code])
        return CTavVarPtr();
    return EmptyValueMakers[code]();
}

}  // namespace TAVLib
