// The threads of the test process as its system lists them.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The threads this process runs now; -1 where the system lists none.
int ProcessThreadCount();
