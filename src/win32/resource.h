// Identifiers of the program's resources and the dialog's controls.
#pragma once

#define IDI_NELVANE 1
#define IDD_FORM1 100
#define IDC_LABEL1 101
#define IDC_OPENURL 102
#define IDC_EDIT1 103
#define IDC_BITBTN1 104
#define IDC_CHECKBOX1 105
