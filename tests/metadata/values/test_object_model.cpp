/*
 * Tests the reference counting that CTavRefCounted and CTavPtr share, the runtime class record
 * each value class carries, and Clone. The counting tests use CProbe, whose destructor increments
 * a counter the test owns, so a test can see exactly when the last reference deletes the object.
 * The class tests walk OneOfEachClass from the fixtures, which gives one sample per value class
 * with its name and runtime record.
 */
#include "support/gtest.h"
#include "value_fixtures.h"

using namespace TAVLib;
using namespace korvi_test;

namespace {

// Counts its own deletions.
class CProbe : public CTavRefCounted {
public:
    // The counter belongs to the test and must outlive the probe, because the destructor writes
    // through it.
    explicit CProbe(int* deletions) : m_deletions(deletions) {}
    ~CProbe() override { ++*m_deletions; }

private:
    int* m_deletions;
};

}  // namespace

TEST(ValuesObjectModel, TheFirstPointerAddsTheFirstReferenceAndTheLastDeletes)
{
    int deletions = 0;
    CProbe* probe = new CProbe(&deletions);
    // A newly constructed object holds no reference; the first one comes from wrapping it in a
    // CTavPtr.
    EXPECT_EQ(probe->GetRefCount(), 0);
    CTavPtr<CProbe> first(probe);
    EXPECT_EQ(probe->GetRefCount(), 1);
    {
        CTavPtr<CProbe> copy(first);
        EXPECT_EQ(probe->GetRefCount(), 2);
    }
    EXPECT_EQ(probe->GetRefCount(), 1);
    EXPECT_EQ(deletions, 0);
    // Release drops the last reference, which deletes the probe and leaves the pointer null.
    first.Release();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_FALSE(first.IsNotNull());
}

TEST(ValuesObjectModel, SettingTheObjectAlreadyHeldKeepsItAlive)
{
    int deletions = 0;
    CTavPtr<CProbe> pointer(new CProbe(&deletions));
    CProbe* probe = pointer.Get();
    // Setting the pointer it already holds must not let the count fall to zero on the way, or the
    // probe would be deleted while still held.
    pointer.Set(probe);
    EXPECT_EQ(probe->GetRefCount(), 1);
    // Assigning through an alias is self-assignment, for operator= and for Assign, and the count
    // must stay at one.
    CTavPtr<CProbe>& alias = pointer;
    pointer = alias;
    pointer.Assign(alias);
    EXPECT_EQ(probe->GetRefCount(), 1);
    EXPECT_EQ(deletions, 0);

    pointer.Set(nullptr);
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(pointer.IsNotNull());
    // Releasing a pointer that is already null deletes nothing more.
    pointer.Release();
    EXPECT_EQ(deletions, 1);
}

TEST(ValuesObjectModel, CreateInstanceHoldsOneReference)
{
    CTavPtr<CTavVarAscii> value;
    value.CreateInstance();
    ASSERT_TRUE(value.IsNotNull());
    EXPECT_EQ(value->GetRefCount(), 1);
    EXPECT_EQ(value->GetCount(), 0);
}

TEST(ValuesObjectModel, EveryValueIsAValueAndExactlyOfItsOwnClass)
{
    for (const ClassSample& sample : OneOfEachClass()) {
        SCOPED_TRACE(sample.name);
        ASSERT_TRUE(sample.value.IsNotNull());
        const CTavVar& value = *sample.value;
        EXPECT_EQ(std::string(value.GetRuntimeClass()->m_className), std::string("TAVLib::") + sample.name);
        EXPECT_TRUE(value.IsExactClass(sample.record));
        EXPECT_TRUE(value.IsKindOf(sample.record));
        EXPECT_TRUE(value.IsKindOf(TAV_RUNTIME_CLASS(CTavVar)));
        EXPECT_TRUE(value.IsKindOf(TAV_RUNTIME_CLASS(CTavRefCounted)));
        EXPECT_FALSE(value.IsExactClass(TAV_RUNTIME_CLASS(CTavVar)));
        // Every sampled value class derives directly from CTavVar, not through another value
        // class.
        EXPECT_EQ(sample.record->m_baseClass, TAV_RUNTIME_CLASS(CTavVar));
    }
}

TEST(ValuesObjectModel, ACloneIsAnIndependentCopyOfTheSameClass)
{
    for (const ClassSample& sample : OneOfEachClass()) {
        SCOPED_TRACE(sample.name);
        CTavVarPtr clone = sample.value->Clone();
        ASSERT_TRUE(clone.IsNotNull());
        EXPECT_NE(clone.Get(), sample.value.Get());
        EXPECT_EQ(clone->GetRefCount(), 1);
        EXPECT_TRUE(clone->IsExactClass(sample.record));
        EXPECT_EQ(clone->GetType().GetCode(), sample.value->GetType().GetCode());
        EXPECT_EQ(clone->GetCount(), sample.value->GetCount());
        EXPECT_EQ(clone->Compare(*sample.value), 0);
        EXPECT_EQ(DisplayText(*clone), DisplayText(*sample.value));
    }
}

TEST(ValuesObjectModel, ACloneDoesNotFollowItsSource)
{
    CTavPtr<CTavVarShort> source;
    source.CreateInstance();
    const BYTE one[] = {1, 0};
    ASSERT_TRUE(source->FromBytes(one, sizeof(one), 1, TavLittleEndian));
    CTavVarPtr clone = source->Clone();
    const BYTE two[] = {2, 0, 3, 0};
    // Reloading the source with two elements replaces its one element, and the clone must keep its
    // own copy, "1".
    ASSERT_TRUE(source->FromBytes(two, sizeof(two), 2, TavLittleEndian));
    EXPECT_EQ(Text(*clone), "1");
    EXPECT_EQ(Text(*source), "2 3");
}
