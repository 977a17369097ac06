// The metadata list: insertion order, walks by group and by container, lookups, sharing.
#include "metadata/image/tav_metadata.h"
#include "metadata/values/tav_values.h"

#include "support/gtest.h"

#include <vector>

using namespace TAVLib;

namespace {

// Builds a fresh value holder for each item. MixedList numbers the values 1, 2, 3 and so on, so a
// test can tell from its value which item a lookup returned.
CTavVarPtr Long(DWORD value)
{
    return CTavVarPtr(new CTavVarLong(1, value));
}

// Reads element 0 back as the number the value was built with. A null pointer or a failed read is
// recorded as a test failure and returns -1 cast to 0xFFFFFFFF, which no expectation here matches.
DWORD FirstElement(const CTavVarPtr& value)
{
    int element = -1;
    EXPECT_TRUE(value && value->GetElement(element, 0));
    return static_cast<DWORD>(element);
}

// The tag ids a walk with the filter visits, in order.
std::vector<DWORD> Walk(const CTavMetadata& list, WORD filter)
{
    std::vector<DWORD> ids;
    // GetNextPosition advances p in place. It is given the same filter as GetHeadPosition, so the
    // walk stays on the items that filter selects.
    for (POSITION p = list.GetHeadPosition(filter); p; list.GetNextPosition(p, filter))
        ids.push_back(list.GetAt(p).GetTagId());
    return ids;
}

// File, Exif Image, Exif Photo, Exif maker-note directory, Iptc, Xmp, and an XMP item of an
// unknown schema (tag id 0), interleaved so that filters have to skip.
CTavMetadataPtr MixedList()
{
    CTavMetadataPtr list;
    list.CreateInstance();
    // The walks below show the top byte is the group and the top 16 bits the container. Item 0
    // sits between the Iptc and Xmp items, and the last Exif item comes after both, so every
    // filter has something to skip.
    const DWORD ids[] = {0x01010001, 0x0202829D, 0x0201010F, 0x0202829A, 0x020D0001,
                         0x03020078, 0, 0x04010002, 0x02029003};
    // Values count from 1 in insertion order, so the Iptc item, sixth in the list, holds 6.
    DWORD n = 1;
    for (DWORD id : ids)
        list->AddItem(id, Long(n++));
    return list;
}

}  // namespace

TEST(Metadata, EmptyListHasNothingToWalkOrFind)
{
    CTavMetadataPtr list;
    list.CreateInstance();
    // Small filters (up to 0xFF) select a group, larger ones a container. On an empty list,
    // neither kind gives a head position.
    for (WORD filter : {0, 1, 2, 0x0202, 0xFFFF})
        EXPECT_EQ(list->GetHeadPosition(filter), nullptr) << filter;
    EXPECT_FALSE(list->GetValue(0x0202829D).IsNotNull());
    EXPECT_EQ(list->FindItem(0), nullptr);
    // GetAt has no reference to return for a null position, so it throws.
    EXPECT_THROW(list->GetAt(nullptr), CTavException);
    EXPECT_EQ(list->GetCount(), 0);
}

TEST(Metadata, WalksByGroupAndContainerInInsertionOrder)
{
    CTavMetadataPtr list = MixedList();
    // Filter 0 means no filter: every item, including the one with tag id 0, in the order added.
    EXPECT_EQ(Walk(*list, 0), (std::vector<DWORD>{0x01010001, 0x0202829D, 0x0201010F, 0x0202829A,
                                                  0x020D0001, 0x03020078, 0, 0x04010002, 0x02029003}));
    // Group 2 takes every Exif directory, the maker-note one included.
    EXPECT_EQ(Walk(*list, 2), (std::vector<DWORD>{0x0202829D, 0x0201010F, 0x0202829A, 0x020D0001,
                                                  0x02029003}));
    // A filter above 0xFF compares the top 16 bits. 0x0202 keeps three Exif items and drops
    // 0x0201010F and the maker-note item 0x020D0001.
    EXPECT_EQ(Walk(*list, 0x0202), (std::vector<DWORD>{0x0202829D, 0x0202829A, 0x02029003}));
    EXPECT_EQ(Walk(*list, 0x020D), (std::vector<DWORD>{0x020D0001}));
    EXPECT_EQ(Walk(*list, 1), (std::vector<DWORD>{0x01010001}));
    EXPECT_EQ(Walk(*list, 3), (std::vector<DWORD>{0x03020078}));
    EXPECT_EQ(Walk(*list, 4), (std::vector<DWORD>{0x04010002}));
    // No item has group 5 or container 0x0203.
    EXPECT_TRUE(Walk(*list, 5).empty());
    EXPECT_TRUE(Walk(*list, 0x0203).empty());
    // A container id whose low byte names a group is still a container, not that group.
    EXPECT_TRUE(Walk(*list, 0x0302).empty() == false);
    // 0x0302 is matched as a whole container, so it selects only the Iptc item 0x03020078, not
    // every item of group 2.
    EXPECT_EQ(Walk(*list, 0x0302), (std::vector<DWORD>{0x03020078}));
}

TEST(Metadata, ItemWithoutTagIdIsReachedOnlyUnfilteredAndHasNoValue)
{
    CTavMetadataPtr list = MixedList();
    // Tag id 0 is found like any other id; it is not treated as a "none" marker.
    POSITION p = list->FindItem(0);
    ASSERT_NE(p, nullptr);
    const CTavMetadataItem& item = list->GetAt(p);
    // The item holds a value object, yet HasValue is false. So HasValue is not just a null-pointer
    // check; the null-pointer item below is false as well.
    EXPECT_TRUE(item.GetValue().IsNotNull());
    EXPECT_FALSE(item.HasValue());
    EXPECT_EQ(item.GetContainerId(), 0);
    // Item 0 has container 0 and group 0, so no group or container filter reaches it; only filter
    // 0 does.
    for (WORD filter : {1, 2, 3, 4, 0x0100, 0x0400})
        EXPECT_FALSE(item.IsInFilter(filter)) << filter;
    EXPECT_TRUE(item.IsInFilter(0));

    CTavMetadataItem empty(0x0202829D, CTavVarPtr());
    EXPECT_FALSE(empty.HasValue());
}

TEST(Metadata, DuplicatesAnswerTheFirstAndAreAllWalked)
{
    CTavMetadataPtr list;
    list.CreateInstance();
    list->AddItem(0x0202829D, Long(1));
    list->AddItem(0x0201010F, Long(2));
    list->AddItem(0x0202829D, Long(3));
    // GetValue answers the first match in insertion order, which holds 1, not the later duplicate
    // holding 3.
    EXPECT_EQ(FirstElement(list->GetValue(0x0202829D)), 1u);
    POSITION first = list->FindItem(0x0202829D);
    // Passing a position resumes the search after it. After the last duplicate, the search returns
    // null.
    POSITION second = list->FindItem(0x0202829D, first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(FirstElement(list->GetAt(second).GetValue()), 3u);
    EXPECT_EQ(list->FindItem(0x0202829D, second), nullptr);
    // The walk shows both duplicates and leaves out 0x0201010F, whose container differs.
    EXPECT_EQ(Walk(*list, 0x0202), (std::vector<DWORD>{0x0202829D, 0x0202829D}));
    // The match is on all 32 bits.
    EXPECT_EQ(list->FindItem(0x0202829E), nullptr);
}

TEST(Metadata, AddItemSharesAndAddItemCopyClones)
{
    CTavMetadataPtr list;
    list.CreateInstance();
    CTavVarPtr shared = Long(7);
    CTavVarLong own(1, 8);
    // AddItem stores the pointer it is given, so the list and the caller share one object.
    list->AddItem(0x0202829D, shared);
    // AddItemCopy stores a clone. The original is never held by the list, so its reference count
    // stays 0, which is why a stack object can be passed.
    CTavMetadataItem& copy = list->AddItemCopy(0x0201010F, &own);
    EXPECT_EQ(list->GetValue(0x0202829D).Get(), shared.Get());
    EXPECT_NE(copy.GetValue().Get(), &own);
    EXPECT_EQ(copy.GetValue()->Compare(own), 0);
    EXPECT_EQ(own.GetRefCount(), 0);
    // A null value gives an item with a null pointer instead of a failure.
    CTavMetadataItem& none = list->AddItemCopy(0x0201010E, nullptr);
    EXPECT_FALSE(none.GetValue().IsNotNull());

    // The reference returned by AddItemCopy is the stored item, and it is still valid after the
    // later AddItemCopy. A key set through it shows in a later lookup.
    copy.SetKey("creator");
    EXPECT_EQ(list->GetAt(list->FindItem(0x0201010F)).GetKey(), "creator");
}

TEST(Metadata, ValueOutlivesTheList)
{
    CTavVarPtr kept;
    {
        CTavMetadataPtr list = MixedList();
        // GetValue matches on all 32 bits, so a container id alone finds nothing.
        kept = list->GetValue(0x0203);
        EXPECT_FALSE(kept.IsNotNull());
        kept = list->GetValue(0x03020078);
    }
    ASSERT_TRUE(kept.IsNotNull());
    // Once the list is destroyed, kept is the only holder. The count is 1 and the value is still
    // the sixth item's 6.
    EXPECT_EQ(kept->GetRefCount(), 1);
    EXPECT_EQ(FirstElement(kept), 6u);
}
