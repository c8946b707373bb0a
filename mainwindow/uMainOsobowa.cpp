/*
 * Describes the person register to the shared record editor by its printout alone, setting no
 * steps of its own for lookups, defaults or saving.
 */
#include "mainwindow/uMainOsobowa.h"

#include "core/ApplicationForms.h"
#include "editors/uOsobowa.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"

// A value may name several controls separated by blanks: "fNAZWISKO fIMIE" is split into two
// names, and the two texts are printed on one line, surname first. The other lines read one
// control each.
const TrecordEditor PersonEditor = EditorOf<fOsobowa>({.Printout = {"Dane pracownika",
                                                                    {{"Numer ewidencyjny:", "fNREW"},
                                                                     {"Nazwisko i imię:", "fNAZWISKO fIMIE"},
                                                                     {"Adres:", "fADRES"},
                                                                     {"Numer domu:", "fNUMER"},
                                                                     {"Miasto:", "fMIASTO"},
                                                                     {"Kod pocztowy:", "fKOD"},
                                                                     {"Kraj:", "fKRAJ"},
                                                                     {"Telefon (-y):", "fTELEFON"},
                                                                     {"Adres kontaktowy:", "fKONTAKT"},
                                                                     {"Inne:", "fUWAGI"}}}});
