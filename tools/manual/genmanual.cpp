// Renders the user manual from its HTML source to the PDF that ships in docs/ of the program folder.
//   genmanual <source.html> <Manual.pdf>

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: genmanual <source.html> <Manual.pdf>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "genmanual: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    // The fonts the copyright file names, whatever this machine prefers: what the page style does not set
    // (list marks, table cells) takes the document's own.
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setHtml(QString::fromUtf8(source.readAll()));

    QSaveFile pdf(QString::fromLocal8Bit(argv[2]));
    if (!pdf.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "genmanual: cannot write %s\n", argv[2]);
        return 1;
    }
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("Drovana"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
        document.print(&writer);
    }
    if (!pdf.commit()) {
        std::fprintf(stderr, "genmanual: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
