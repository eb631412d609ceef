#pragma once

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

// Children of a test end with it, so a crashed or timed-out run leaves no server behind.
inline void UkonciSRodicom(QProcess& proces) {
    proces.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}
