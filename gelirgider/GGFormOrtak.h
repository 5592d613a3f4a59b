#pragma once
// What the entry form and the payment form do alike.
class QDialog;
class QKeyEvent;

// Enter on a button presses it; elsewhere it moves to the next control and never closes the
// dialog. True when the key was Enter.
bool fnk_GGEnterTusu(QDialog& form, QKeyEvent* event);
