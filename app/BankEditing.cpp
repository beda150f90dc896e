#include "app/U_Volmaro31.h"
void TForm1::ConnectBankHandlers() {}
