/*
 * Shows a fixed page of Polish instructions in a small dialog with a single OK button. The
 * constructor builds the whole window and loads the text; showing it only centres it. The button
 * and the Enter keys meet in SpeedButton1Click, which closes the dialog, while other keys are left
 * to QDialog.
 */
#include "core/uTutorial1.h"

#include "platform/ui/Colors.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QKeyEvent>
#include <QTextBrowser>

TfTutorial1* fTutorial1 = nullptr;

namespace {

// The bold phrases name choices and buttons of other windows, so a label changed there has to be
// changed here too. The text is decoded as UTF-8 in the constructor.
const char* const Instructions = R"(
<h3>Pierwsze uruchomienie programu</h3>
<p>Program przechowuje dane w bazie danych, czyli w katalogu zawierającym listę firm, tabelę odległości
oraz osobny podkatalog z danymi każdej firmy. Przy pierwszym uruchomieniu należy wskazać programowi,
z jakiej bazy danych ma korzystać. W następnym oknie wybierz jedną z możliwości:</p>
<ul>
<li><b>Stwórz nową bazę danych</b> &ndash; wskaż katalog, w którym ma powstać nowa baza, i podaj hasło,
które będzie ją chronić. Do nowej bazy możesz dołączyć przykładową firmę, aby zapoznać się z programem.
Bez niej dodaj następnie własną firmę.</li>
<li><b>Wskaż lokalizację istniejącej bazy danych</b> &ndash; wskaż katalog bazy utworzonej wcześniej
(katalog zawierający plik firmy.DB, a nie podkatalog jednej z firm) i podaj jej hasło.</li>
</ul>
<h3>Praca kilku komputerów na wspólnej bazie</h3>
<ol>
<li>Na komputerze, który ma przechowywać dane, stwórz nową bazę danych.</li>
<li>Udostępnij katalog tej bazy w sieci z prawem odczytu i zapisu.</li>
<li>Na każdym z pozostałych komputerów zamontuj udostępniony katalog, najlepiej pod tą samą ścieżką
na wszystkich komputerach.</li>
<li>W programie na każdym z pozostałych komputerów wybierz <b>Wskaż lokalizację istniejącej bazy
danych</b> i wskaż zamontowany katalog.</li>
</ol>
<p>Okno bazy danych można później otworzyć ponownie przyciskiem <b>Konfiguruj bazę</b> w oknie
logowania.</p>
)";

} // namespace

TfTutorial1::TfTutorial1()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      RichEdit1(new QTextBrowser(this)),
      SpeedButton1(new ui::SpeedButton(QStringLiteral("  &OK    "), this)) {
    setObjectName(QStringLiteral("fTutorial1"));
    setWindowTitle(QStringLiteral("Przeczytaj uważnie ..."));
    // The children are placed by pixel for this size: the text is 579 wide with 8 on each side,
    // and the button starts at (595 - 89) / 2 = 253, which centres it.
    setFixedSize(595, 484);
    ui::setBackgroundColor(*this, 13680832);

    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setGeometry(8, 8, 579, 428);
    RichEdit1->setReadOnly(true);
    // A clicked link would otherwise replace the instructions with its target.
    RichEdit1->setOpenLinks(false);
    RichEdit1->setHtml(QString::fromUtf8(Instructions));

    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(253, 444, 89, 30);
    ui::markDefaultButton(*SpeedButton1);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TfTutorial1::SpeedButton1Click);
}

// Takes both the main Return key and the keypad's Enter, so closing does not rely on QDialog
// finding a default push button. Esc reaches QDialog, which rejects the dialog.
void TfTutorial1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        SpeedButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfTutorial1::showEvent(QShowEvent* event) {
    ui::centreOnScreen(*this);
    QDialog::showEvent(event);
}

// QDialog treats close() as a rejection, so the result does not tell OK from Esc. The window is
// hidden, not deleted, and can be shown again.
void TfTutorial1::SpeedButton1Click() {
    close();
}
