#include "platform/engine/Database.h"
#include "platform/engine/PolishCollation.h"
#include "platform/engine/Query.h"
#include "platform/engine/Session.h"
#include "support/TemplateCompany.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using engine::detail::collatorCompare;
using engine::detail::polishCompare;

namespace {

int sign(int n) {
    return (n > 0) - (n < 0);
}

// Sorted by each order: the same sequence when the two orders agree on every pair of the texts.
void expectSameOrder(std::vector<QByteArray> texts) {
    std::vector<QByteArray> byCollator = texts;
    const auto less = [](auto compare) {
        return [compare](const QByteArray& a, const QByteArray& b) {
            return compare({a.constData(), std::size_t(a.size())}, {b.constData(), std::size_t(b.size())}) <
                   0;
        };
    };
    std::sort(texts.begin(), texts.end(), less(polishCompare));
    std::sort(byCollator.begin(), byCollator.end(), less(collatorCompare));
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(texts[i], byCollator[i]) << "at " << i;
}

} // namespace

// Short random texts of ASCII (controls, punctuation, digits, both cases), the Polish letters and a few
// other characters (accented Latin letters, a combining accent after a plain letter, a broken sequence).
TEST(PolishCollation, AgreesWithTheCollatorOnRandomTexts) {
    QStringList pieces;
    for (char16_t c = 1; c < 128; ++c)
        pieces << QString(QChar(c));
    for (const char* s : {"ą", "Ą", "ć", "Ć", "ę", "Ę", "ł", "Ł", "ń", "Ń",       "ó",       "Ó",
                          "ś", "Ś", "ź", "Ź", "ż", "Ż", "é", "ß", "Ö", "z\u0307", "o\u0301", "ł"})
        pieces << QString::fromUtf8(s);
    QRandomGenerator random(11);
    std::vector<QByteArray> texts;
    for (int i = 0; i < 20000; ++i) {
        QString t;
        const int length = int(random.bounded(7));
        for (int k = 0; k < length; ++k) {
            // Letters most of the time, so texts share their beginnings as names do.
            const bool letter = random.bounded(4) != 0;
            t += letter ? QString(QChar(u'a' + random.bounded(3))) : pieces[random.bounded(pieces.size())];
        }
        texts.push_back(t.toUtf8());
    }
    texts.push_back(QByteArray("a\xC4", 2)); // a lead byte without its continuation
    texts.push_back(QByteArray("a\xC5\x01", 3));
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
        const std::string_view a{texts[i].constData(), std::size_t(texts[i].size())};
        const std::string_view b{texts[i + 1].constData(), std::size_t(texts[i + 1].size())};
        ASSERT_EQ(sign(polishCompare(a, b)), sign(collatorCompare(a, b)))
            << texts[i].toHex().constData() << " " << texts[i + 1].toHex().constData();
        ASSERT_EQ(polishCompare(a, b) == 0, a == b);
    }
    expectSameOrder(texts);
}

// Every text of the sample company, in every table.
TEST(PolishCollation, AgreesWithTheCollatorOnTheSampleCompany) {
    QTemporaryDir dir;
    const TemplateCompany::Database company =
        TemplateCompany::make(dir.path() + "/baza", TemplateCompany::Kind::Demo);
    engine::Session session;
    session.addPassword(TemplateCompany::templatePassword());
    engine::Database db(session);
    db.setParams({"PATH=" + company.companyFolder()});
    std::vector<QByteArray> texts;
    for (const QString& file : QDir(company.companyFolder()).entryList({"*.DB"}, QDir::Files)) {
        engine::Table table(&db);
        table.setTableName(file);
        table.openTable();
        for (int r = 0; r < table.recordCount(); ++r)
            for (int c = 0; c < table.fieldCount(); ++c)
                if (table.value(r, c).typeId() == QMetaType::QString)
                    texts.push_back(table.value(r, c).toString().toUtf8());
    }
    ASSERT_GT(texts.size(), 1000u);
    expectSameOrder(texts);
}
