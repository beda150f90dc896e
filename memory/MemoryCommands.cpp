// The menu "Mémoire", the button "Memoriser" and the memory window's "Effacer".
#include "app/U_Volmaro31.h"
#include "memory/U_Memoire.h"

void TForm1::ConnectMemoryHandlers() {}
void TForm1::SM_AjouMemoireClick() {}
void TForm1::SM_NouvelleMemoireClick() {}
void TForm1::SM_ChargeMemoireClick() {}
void TForm1::SM_VoirClick() {}
void TForm1::SM_EnregistreMemoireClick() {}
void TF_Memoire::G_MemoireSelectCell(int, int) {}
void TF_Memoire::B_EffRapportClick() {}
