/*
 * Checks that a DataTableManager holds one table for each row type, with the type as the key and
 * the name as a mere label. CreateDataTable hands back a reference, the loader fills the table
 * through it, and GetDataTable then finds the same table by type.
 */
#include "platform/framework/DataTableManager.h"

#include <gtest/gtest.h>

#include "TestDataRow.h"
#include "platform/framework/DataTableLoader.h"

namespace Zandrel {
namespace {

using TestSupport::TestDataRow;

// The smallest row there is: it reads an id and nothing else, so "\t4" is a whole line.
class OtherRow : public DataRowBase {
protected:
    void Read(DataRowReader& reader) override { m_Id = reader.ReadId(); }
};

TEST(DataTableManagerTest, KeepsOneTablePerRowType) {
    DataTableManager manager;
    // Asking for a table does not create it: the answer is null until CreateDataTable has run for
    // that type.
    EXPECT_EQ(manager.GetDataTable<TestDataRow>(), nullptr);
    EXPECT_FALSE(manager.HasDataTable<TestDataRow>());

    std::string error;
    ASSERT_TRUE(LoadDataTable(manager.CreateDataTable<TestDataRow>("Test"), "\t1\t\t1\t1\tTrue\ta",
                              "Test.txt", error))
        << error;
    ASSERT_TRUE(
        LoadDataTable(manager.CreateDataTable<OtherRow>("Other"), "\t4\n\t5", "Other.txt", error))
        << error;

    EXPECT_EQ(manager.Count(), 2u);
    ASSERT_TRUE(manager.HasDataTable<TestDataRow>());
    EXPECT_EQ(manager.GetDataTable<TestDataRow>()->Name(), "Test");
    EXPECT_EQ(manager.GetDataTable<TestDataRow>()->Count(), 1u);
    EXPECT_EQ(manager.GetDataTable<OtherRow>()->Name(), "Other");
    EXPECT_EQ(manager.GetDataTable<OtherRow>()->Count(), 2u);
}

TEST(DataTableManagerTest, CreatingAgainReplacesTheTable) {
    DataTableManager manager;
    std::string error;
    ASSERT_TRUE(LoadDataTable(manager.CreateDataTable<OtherRow>("Old"), "\t4", "a.txt", error));
    DataTable<OtherRow>& fresh = manager.CreateDataTable<OtherRow>("New");
    EXPECT_EQ(manager.Count(), 1u);
    // Comparing addresses shows that the lookup gives the new table. The row with id 4 went with
    // the old one, so the count below is 0.
    EXPECT_EQ(manager.GetDataTable<OtherRow>(), &fresh);
    EXPECT_EQ(fresh.Name(), "New");
    EXPECT_EQ(fresh.Count(), 0u);
}

TEST(DataTableManagerTest, ClearDropsEveryTable) {
    DataTableManager manager;
    manager.CreateDataTable<OtherRow>("Other");
    manager.CreateDataTable<TestDataRow>("Test");
    manager.Clear();
    EXPECT_EQ(manager.Count(), 0u);
    EXPECT_FALSE(manager.HasDataTable<OtherRow>());
    EXPECT_EQ(manager.GetDataTable<TestDataRow>(), nullptr);
}

}  // namespace
}  // namespace Zandrel
