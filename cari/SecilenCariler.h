#pragma once
// The picked accounts of a list's filter: two boxes side by side, the ids in a combo box and the
// titles in a list.
class QComboBox;
class QListWidget;

// Runs the account picker with multiple picks and adds the picked accounts (else the one under
// its cursor, then made current) to a list's two boxes: the ids to `kodlar`, the titles to
// `adlar`. False when the picker was left without a pick.
bool fnk_SecilenCarileriEkle(QComboBox* kodlar, QListWidget* adlar);
// Empties both boxes of the picked accounts.
void fnk_SecilenCarileriTemizle(QComboBox* kodlar, QListWidget* adlar);
