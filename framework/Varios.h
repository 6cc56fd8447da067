#pragma once

// The shared plain routines of the program, grouped by what they serve. Every
// screen includes this one header.
#include "framework/VariosSesion.h"
#include "framework/VariosMensajes.h"
#include "framework/VariosRutinas.h"
#include "framework/VariosNavegacion.h"
#include "framework/VariosCampos.h"
#include "framework/VariosMonedas.h"
