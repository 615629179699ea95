#pragma once

#include <QByteArrayList>

class mainWindow;

namespace guitest {

// Stands for a finished "Load BANK" on the Bank List tab: the rows, the raw names in
// app().nomiPatch, the list and the three export buttons enabled and the file name shown.
void showListedBank(mainWindow& w, const QByteArrayList& names);

// "Prog 1" to "Prog n".
QByteArrayList programNames(int n);

}  // namespace guitest
