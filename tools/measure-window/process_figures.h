// Figures of processes read from the system: wall time, processor time of this process and
// of another one (the X server), and this process's resident memory.
#pragma once

namespace measure {

// Milliseconds of a steady clock.
double wallMs();

// Processor time of this whole process, every thread, in milliseconds.
double cpuMs();

// Processor time of another process from its /proc/<pid>/stat, in milliseconds; -1 when
// unknown.
double otherCpuMs(long pid);

// This process's resident memory in kB; -1 when unknown.
long residentKb();

// Microseconds since the epoch: comparable with a shell's EPOCHREALTIME.
long long epochMicroseconds();

}  // namespace measure
