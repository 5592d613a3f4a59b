#pragma once
// The stock profile ("Stok Profil"): a small modal summary of one card, opened from the movement
// history and the production run. A retired card is shown with its warning; a deleted one is not
// shown (its message only). Returns 0.
int fnk_StokProfilGoster(int stokId);
