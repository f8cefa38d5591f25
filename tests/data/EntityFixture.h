#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameEntry.h"
#include "data/DREntity.h"
#include "data/DRPlayer.h"
#include "data/EntityExtension.h"
#include "flow/GameComponents.h"
#include "platform/engine/Engine.h"
#include "platform/framework/DataTableManager.h"
#include "platform/framework/EntityManager.h"
#include "support/TestScratchDir.h"

namespace Zandrel::TestSupport {

// A hub with small Entity and Player tables, an engine, its entity manager, and serial ids
// counting from -1 again.
class EntityFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = TestScratchDir("zandrel-entity");
        GameComponents::Create({m_dir / "assets", m_dir / "settings.json"});
        EntityExtension::ResetSerialIdForTests();
    }

    void TearDown() override {
        GameComponents::Destroy();
        std::filesystem::remove_all(m_dir);
    }

    // Row texts as in the table files: empty cell, id, comment, then the columns.
    template <typename Row>
    static void AddRows(const char* name, std::initializer_list<std::string> rows) {
        auto& table = GameEntry::DataTable().CreateDataTable<Row>(name);
        for (const std::string& text : rows) {
            auto row = std::make_unique<Row>();
            std::string error;
            ASSERT_TRUE(row->ParseDataRow(text, error)) << error;
            table.AddDataRow(std::move(row));
        }
    }

    Engine m_engine;
    EntityManager m_entities{m_engine};
    std::filesystem::path m_dir;
};

}  // namespace Zandrel::TestSupport
