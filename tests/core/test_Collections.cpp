/*
 * Checks who owns the items and iterators of an object vector. Each test fills a vector with
 * counted items, and the live count, zeroed before each test, tells which items were deleted.
 * Clear and ClearAndFree delete what the vector still holds, Extract and RemoveLast hand an item
 * to the caller, and the destructor leaves items alone but frees the iterators the vector created.
 */
#include "core/UBXCollections.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts the items alive, so a test sees which ones a collection freed.
struct Item : TObject {
    explicit Item(int V) : Value(V) { ++Alive; }
    ~Item() override { --Alive; }
    int Value;
    static inline int Alive = 0;
};

int ValueOf(TObject* o) {
    return static_cast<Item*>(o)->Value;
}

class CollectionsTest : public ::testing::Test {
protected:
    void SetUp() override { Item::Alive = 0; }
};

} // namespace

TEST_F(CollectionsTest, VectorKeepsOrderAndChecksIndexes) {
    TBXObjectVector v;
    EXPECT_THROW(v.RemoveLast(), EEmptyVectorException);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(v.Add(new Item(i * 10)), i);
    EXPECT_EQ(v.Count(), 3);
    EXPECT_EQ(ValueOf(v.Get(2)), 20);
    for (int bad : {-1, 3})
        EXPECT_THROW(v.Get(bad), EIndexOutOfRangeException) << bad;
    EXPECT_THROW(v.Extract(3), EIndexOutOfRangeException);
    try {
        v.Get(3);
    } catch (const EIndexOutOfRangeException& e) {
        EXPECT_STREQ(e.what(), "TBXObjectVector: Index out of range.");
    }

    // Taken items belong to the caller.
    std::unique_ptr<TObject> middle(v.Extract(1));
    std::unique_ptr<TObject> last(v.RemoveLast());
    EXPECT_EQ(ValueOf(middle.get()), 10);
    EXPECT_EQ(ValueOf(last.get()), 20);
    EXPECT_EQ(v.Count(), 1);
    v.Clear();
    EXPECT_EQ(v.Count(), 0);
    // Clear deleted only the item of value 0, so the two held by the unique_ptrs still count.
    EXPECT_EQ(Item::Alive, 2);
}

TEST_F(CollectionsTest, IteratorReadsTheCollectionAtEachStep) {
    TBXObjectVector v;
    TBXObjectIterator* it = v.CreateIterator();
    EXPECT_FALSE(it->HasNext());
    EXPECT_THROW(it->Next(), EInvalidIteratorException);

    v.Add(new Item(1));
    v.Add(new Item(2));
    ASSERT_TRUE(it->HasNext());
    EXPECT_EQ(ValueOf(it->Next()), 1);
    // Added after the first step, yet the walk must reach it, so an iterator may not work on a
    // copy or a stored count.
    v.Add(new Item(3));
    EXPECT_EQ(ValueOf(it->Next()), 2);
    EXPECT_EQ(ValueOf(it->Next()), 3);
    EXPECT_FALSE(it->HasNext());
    try {
        it->Next();
        ADD_FAILURE() << "Next past the end";
    } catch (const EInvalidIteratorException& e) {
        EXPECT_STREQ(e.what(), "TBXObjectListIterator: Invalid Iterator.");
    }
    v.ReleaseIterator(it);
    v.Clear();
}

TEST_F(CollectionsTest, FreeingTheCollectionFreesIteratorsButNotItems) {
    // Lives on the stack, so a vector whose destructor deleted its items would free memory that
    // never came from new.
    Item kept(7);
    {
        TBXObjectVector v;
        v.Add(&kept);
        v.CreateIterator();
        v.CreateIterator(); // both freed with the vector; a leak checker would see them otherwise
    }
    EXPECT_EQ(Item::Alive, 1);

    auto* owning = new TBXObjectVector;
    owning->Add(new Item(1));
    owning->Add(new Item(2));
    owning->CreateIterator();
    owning->ClearAndFree();
    EXPECT_EQ(Item::Alive, 1);
}
