// The GPS coordinate value: degrees, minutes and seconds as three unsigned rationals.
#pragma once

#include "metadata/values/tav_numeric.h"

namespace TAVLib {

// Elements are kept reduced. Only a value of exactly three elements can be shown; values sort
// by their degrees, those that cannot be shown first.
class CTavVarExifGpsCoord : public CTavVarNumericT<CTavVarExifGpsCoord, CTavRational, tavURational> {
    TAV_DECLARE_RUNTIME_CLASS(CTavVarExifGpsCoord)
public:
    CTavVarExifGpsCoord() = default;

    // d + (m + s / 60) / 60.
    double ToDegrees() const;

    BOOL IsValid() const override { return GetCount() == 3; }
    int Compare(const CTavVar& other) const override;
    BOOL FromBytes(const BYTE* data, size_t length, int count, TavByteOrder order) override;
    // 40° 26' 46.300000" with seconds, 40° 26.460000' without; degrees and minutes that are not
    // whole show their decimals (81/2 degrees as 40.5).
    BOOL ToString(CString& text, int maxCount) const override;
};

}  // namespace TAVLib
