#include "metadata/values/tav_object.h"

namespace TAVLib {

const CTavRuntimeClass CTavRefCounted::classCTavRefCounted = {"TAVLib::CTavRefCounted", nullptr};

const CTavRuntimeClass* CTavRefCounted::GetRuntimeClass() const
{
    return &classCTavRefCounted;
}

BOOL CTavRefCounted::IsKindOf(const CTavRuntimeClass* record) const
{
    for (const CTavRuntimeClass* r = GetRuntimeClass(); r; r = r->m_baseClass)
        if (r == record)
            return TRUE;
    return FALSE;
}

void TavThrow(HRESULT code)
{
    throw CTavException(code);
}

}  // namespace TAVLib
