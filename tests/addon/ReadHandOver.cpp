// A small add-on report for the tests, written as the README tells add-ons to read their hand-over: the
// 110 bytes of its standard input, the key first, then the login name, the password and the company
// folder, each deciphered under the key. It writes the three fields, without their padding, one a line,
// into the file its first argument names (through a temporary file, so a reader never sees half of it).

#include "core/uBXCrypt.h"

#include <QFile>
#include <QStringList>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 3;
    const QByteArray item = input.readAll();
    QStringList lines;
    if (item.size() != 110) {
        lines << QStringLiteral("length %1").arg(item.size());
    } else {
        const QString text = TBXCrypt::CodePageText(item);
        TBXCrypt cipher;
        cipher.Key = text.left(20);
        int at = 20;
        for (const int length : {20, 20, 50}) {
            cipher.Cryptogram = text.mid(at, length);
            cipher.Decrypt();
            lines << cipher.Cryptogram.trimmed();
            at += length;
        }
    }
    const QString target = QString::fromLocal8Bit(argv[1]);
    QFile out(target + QStringLiteral(".part"));
    if (!out.open(QIODevice::WriteOnly) || out.write(lines.join(QLatin1Char('\n')).toUtf8()) < 0)
        return 4;
    out.close();
    return out.rename(target) ? 0 : 5;
}
