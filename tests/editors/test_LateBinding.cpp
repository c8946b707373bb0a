// Dialogs that come before the data module in the program's creation order bind their lists afterwards.

#include "EditorFixture.h"

#include "editors/uKDrogowe.h"
#include "editors/uKPaliwowe.h"
#include "editors/uOdleglosci.h"
#include "platform/ui/DBLookupComboBox.h"

#include <utility>
#include <vector>

namespace {

template <class Form> using TlistBinding = std::pair<ui::DBLookupComboBox * Form::*, engine::DataSource*>;

// Makes the form while no data module exists: no list has a source until BindDataModule gives each its own.
template <class Form> void expectBoundLater(const std::vector<TlistBinding<Form>>& Lists) {
    TmyDataBase* const module = myDataBase;
    myDataBase = nullptr;
    Form early;
    myDataBase = module;
    for (const auto& [list, source] : Lists)
        EXPECT_EQ((early.*list)->listSource(), nullptr) << (early.*list)->objectName().toStdString();
    early.BindDataModule();
    for (const auto& [list, source] : Lists)
        EXPECT_EQ((early.*list)->listSource(), source) << (early.*list)->objectName().toStdString();
}

} // namespace

TEST_F(EditorTest, DialogsMadeBeforeTheDataModuleBindTheirListsLater) {
    {
        SCOPED_TRACE("fKDrogowe");
        expectBoundLater<TfKDrogowe>(
            {{&TfKDrogowe::fIDPOJAZD, &dm->DSnrrej}, {&TfKDrogowe::fIDKIEROWCY, &dm->DSKiero}});
    }
    {
        SCOPED_TRACE("fKPaliwowe");
        expectBoundLater<TfKPaliwowe>(
            {{&TfKPaliwowe::fNRREJ, &dm->DSnrrej}, {&TfKPaliwowe::fIDKIEROWCY, &dm->DSKiero}});
    }
    {
        SCOPED_TRACE("fOdleglosci");
        expectBoundLater<TfOdleglosci>({{&TfOdleglosci::Cz, &dm->DSM1}, {&TfOdleglosci::Cdo, &dm->DSM2}});
    }
}
