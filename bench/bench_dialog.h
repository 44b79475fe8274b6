// The bare dialog's resource numbers, shared by its code and its resource script.
#pragma once

#define IDD_BENCH_DIALOG 100
#define IDC_BENCH_EDIT 101
