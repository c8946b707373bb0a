#include "platform/engine/PolishCollation.h"

#include <QCollator>
#include <QList>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <array>
#include <cstring>

namespace engine::detail {

namespace {

const QCollator& collator() {
    static const QCollator c = [] {
        QCollator c{QLocale(QLocale::Polish, QLocale::Poland)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return c;
}

int byteOrder(std::string_view a, std::string_view b) {
    const int n = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    if (n != 0)
        return n;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The Polish letters outside ASCII; each is two bytes in UTF-8, led by 0xC3, 0xC4 or 0xC5.
constexpr char16_t PolishLetters[] = {u'ą', u'Ą', u'ć', u'Ć', u'ę', u'Ę', u'ł', u'Ł', u'ń',
                                      u'Ń', u'ó', u'Ó', u'ś', u'Ś', u'ź', u'Ź', u'ż', u'Ż'};
constexpr unsigned char FirstLead = 0xC3;

// A weight per character of the table: 0 for a character the collator ignores, Unknown for any character
// outside it. Texts of known characters compare as the sequences of their non-zero weights: the collator
// compares letters first and accents and case only after, and within the table case and accents do not
// occur apart from letters of their own.
struct Weights {
    static constexpr quint16 Unknown = 0xFFFF;
    std::array<quint16, 128> ascii;
    std::array<quint16, 3 * 64> twoByte; // (lead - FirstLead) * 64 + (continuation & 0x3F)

    Weights() {
        ascii.fill(Unknown);
        twoByte.fill(Unknown);
        const QCollator& c = collator();
        QList<char16_t> ranked;
        for (char16_t ch = 0; ch < 128; ++ch)
            ranked.append(ch);
        for (char16_t ch : PolishLetters)
            ranked.append(ch);
        const auto text = [](char16_t ch) { return QString(QChar(ch)); };
        const QString a = QStringLiteral("a");
        QList<char16_t> ignored;
        for (char16_t ch : ranked)
            if (c.compare(a + text(ch), a) == 0)
                ignored.append(ch);
        ranked.removeIf([&](char16_t ch) { return ignored.contains(ch); });
        std::stable_sort(ranked.begin(), ranked.end(),
                         [&](char16_t x, char16_t y) { return c.compare(text(x), text(y)) < 0; });
        QList<quint16> rank(ranked.size());
        quint16 next = 0;
        for (qsizetype i = 0; i < ranked.size(); ++i)
            rank[i] = (i > 0 && c.compare(text(ranked[i - 1]), text(ranked[i])) == 0) ? next : ++next;
        // Two characters that differ only by accent would be ordered before the letters that follow them;
        // such a pair stays out of the table.
        QList<char16_t> doubtful;
        for (qsizetype i = 1; i < ranked.size(); ++i) {
            if (rank[i] == rank[i - 1])
                continue;
            if (c.compare(text(ranked[i - 1]) + QLatin1Char('z'), text(ranked[i]) + QLatin1Char('a')) >= 0)
                doubtful << ranked[i - 1] << ranked[i];
        }
        for (qsizetype i = 0; i < ranked.size(); ++i)
            if (!doubtful.contains(ranked[i]))
                set(ranked[i], rank[i]);
        for (char16_t ch : ignored)
            set(ch, 0);
    }

    void set(char16_t ch, quint16 weight) {
        if (ch < 128) {
            ascii[ch] = weight;
            return;
        }
        const QByteArray utf8 = QString(QChar(ch)).toUtf8();
        twoByte[std::size_t(quint8(utf8[0]) - FirstLead) * 64 + (quint8(utf8[1]) & 0x3F)] = weight;
    }

    // The weight of the character at text[at], moving at past it; Unknown when it is not in the table.
    quint16 next(std::string_view text, std::size_t& at) const {
        const auto lead = quint8(text[at]);
        if (lead < 0x80) {
            ++at;
            return ascii[lead];
        }
        if (lead < FirstLead || lead > FirstLead + 2 || at + 1 >= text.size())
            return Unknown;
        const auto continuation = quint8(text[at + 1]);
        if ((continuation & 0xC0) != 0x80)
            return Unknown;
        at += 2;
        return twoByte[std::size_t(lead - FirstLead) * 64 + (continuation & 0x3F)];
    }

    bool known(std::string_view text) const {
        for (std::size_t at = 0; at < text.size();)
            if (next(text, at) == Unknown)
                return false;
        return true;
    }

    int compare(std::string_view a, std::string_view b) const {
        std::size_t i = 0;
        std::size_t j = 0;
        for (;;) {
            quint16 wa = 0;
            quint16 wb = 0;
            while (wa == 0 && i < a.size())
                wa = next(a, i);
            while (wb == 0 && j < b.size())
                wb = next(b, j);
            if (wa != wb)
                return wa < wb ? -1 : 1; // an ended text (0) sorts first
            if (wa == 0)
                return 0;
        }
    }
};

const Weights& weights() {
    static const Weights w;
    return w;
}

} // namespace

int collatorCompare(std::string_view a, std::string_view b) {
    const int r = collator().compare(QString::fromUtf8(a.data(), qsizetype(a.size())),
                                     QString::fromUtf8(b.data(), qsizetype(b.size())));
    return r != 0 ? r : byteOrder(a, b);
}

int polishCompare(std::string_view a, std::string_view b) {
    const Weights& w = weights();
    if (!w.known(a) || !w.known(b))
        return collatorCompare(a, b);
    const int r = w.compare(a, b);
    return r != 0 ? r : byteOrder(a, b);
}

} // namespace engine::detail
