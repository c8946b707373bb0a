/*
 * Builds a modeless find dialog that only collects the search text. Its button re-emits the click
 * as the signal Find; the receiver fetches the text through FindText and does the searching.
 * Execute brings the same dialog forward for each search, and Cancel merely hides it, so the last
 * text is still there next time.
 */
#include "mainwindow/uFindText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFindText::TFindText(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lSzukaj(new QLabel(QStringLiteral("&Znajdź:"), this)), eSzukaj(new QLineEdit(this)),
      cbWielkosc(new QCheckBox(QStringLiteral("&Uwzględniaj wielkość liter"), this)),
      bZnajdz(new QPushButton(QStringLiteral("Znajdź &następny"), this)),
      bAnuluj(new QPushButton(QStringLiteral("Anuluj"), this)) {
    setObjectName(QStringLiteral("FindText"));
    setWindowTitle(QStringLiteral("Znajdź"));
    setModal(false);
    lSzukaj->setObjectName(QStringLiteral("lSzukaj"));
    eSzukaj->setObjectName(QStringLiteral("eSzukaj"));
    cbWielkosc->setObjectName(QStringLiteral("cbWielkosc"));
    bZnajdz->setObjectName(QStringLiteral("bZnajdz"));
    bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
    lSzukaj->setBuddy(eSzukaj);
    eSzukaj->setMinimumWidth(220);
    cbWielkosc->setChecked(true);
    cbWielkosc->setEnabled(false);
    // As the default button it also answers Enter typed in the text field.
    bZnajdz->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lSzukaj, 0, 0);
    grid->addWidget(eSzukaj, 0, 1);
    grid->addWidget(bZnajdz, 0, 2);
    grid->addWidget(cbWielkosc, 1, 0, 1, 2);
    grid->addWidget(bAnuluj, 1, 2);
    // Holds the dialog at its size hint, so it cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(bZnajdz, &QPushButton::clicked, this, &TFindText::Find);
    connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFindText::FindText() const {
    return eSzukaj->text();
}

void TFindText::Execute() {
    show();
    raise();
    activateWindow();
    eSzukaj->setFocus();
    // Focus alone would leave the old text in front of the new.
    eSzukaj->selectAll();
}
