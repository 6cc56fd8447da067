#include "framework/VariosMensajes.h"
// Implemented with the message dialogs.
