/*
 * Zeroes the whole coder state, then sets the last valid lag to 40.
 */
#include <cstring>

#include "audio/gsm_codec.h"

void GsmReset(GsmState* state) {
    memset(state, 0, sizeof *state);
    state->nrp = 40;
}
