// The registers' data halves: every name a description gives reaches the component the data module made
// from it, and a name none gives is refused.

#include "test_DataBaseFixture.h"

#include "core/uRegisterData.h"

#include <stdexcept>

class RegisterDataTest : public DataBaseTest {};

TEST_F(RegisterDataTest, EveryNameOfTheDescriptionsReachesItsComponent) {
    for (const TregisterData& r : RegisterData()) {
        SCOPED_TRACE(r.Name.toStdString());
        if (!r.List.Name.isEmpty()) {
            engine::Query& list = dm->Query(r.List.Name);
            EXPECT_EQ(list.objectName(), r.List.Name);
            EXPECT_EQ(dm->Source(r.List.Source).dataSet(), &list);
            EXPECT_EQ(RegisterDataOfList(r.List.Name), &r);
        }
        for (const QString& name : {r.Writes.Insert, r.Writes.Update, r.Writes.Delete}) {
            if (!name.isEmpty()) {
                EXPECT_TRUE(dm->Statement(name).line(0).endsWith(QLatin1Char(' ') + r.Table))
                    << name.toStdString();
            }
        }
        if (!r.Totals.Name.isEmpty()) {
            EXPECT_EQ(dm->Query(r.Totals.Name).objectName(), r.Totals.Name);
        }
        for (const TnamedQuery& q : r.Queries) {
            EXPECT_EQ(dm->Query(q.Name).sql(), q.Sql) << q.Name.toStdString();
        }
        if (!r.View.Name.isEmpty()) {
            EXPECT_NO_THROW(dm->Param(r.View.Name));
        }
    }
    // The timetable shows the road-card list.
    EXPECT_EQ(dm->Source(RegisterDataOf(QStringLiteral("harmonogram")).List.Source).dataSet(),
              &dm->Query(QStringLiteral("DBFKDrogowe")));
}

TEST_F(RegisterDataTest, ANameNoDescriptionGivesIsRefused) {
    const QString unknown = QStringLiteral("DBFNieznana");
    EXPECT_THROW(dm->Query(unknown), std::invalid_argument);
    EXPECT_THROW(dm->Source(unknown), std::invalid_argument);
    EXPECT_THROW(dm->Statement(unknown), std::invalid_argument);
    EXPECT_THROW(dm->Param(unknown), std::invalid_argument);
    EXPECT_THROW(dm->OpenList(unknown), std::invalid_argument);
    EXPECT_THROW(RegisterDataOf(unknown), std::invalid_argument);
    EXPECT_EQ(RegisterDataOfList(unknown), nullptr);
    // A register without a list of its own opens nothing.
    EXPECT_NO_THROW(dm->OpenList(QString()));
}
