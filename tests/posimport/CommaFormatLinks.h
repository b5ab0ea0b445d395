#pragma once

// The links of the comma-delimited point-of-sale formats as the tests set them up: the module, its two
// settings, and the name of a file the link reads (of the day of 5 October 2012, or of March 2012).
struct CommaFormatLink {
    const char* name;
    const char* module;
    const char* setting1;
    const char* setting2;
    const char* file;
};

namespace commaformats {

inline constexpr CommaFormatLink text{"Text", "Vesk Text (.txt) Import Format", "*", "", "vkpos1.txt"};
inline constexpr CommaFormatLink silverWare{"SilverWare", "SilverWare", "10/01/2012", "10/07/2012",
                                            "INVENTEX_20121005_120000.TXT"};
inline constexpr CommaFormatLink dorva{"Dorva", "012 Dorva Custom Import Format", "3/1/2012", "3/31/2012",
                                       "112-3-5.csv"};
inline constexpr CommaFormatLink infoGenesis{"InfoGenesis", "InfoGenesis PMX Export File Layout 5", "001", "",
                                             "ZXPACPMX.001"};
inline constexpr CommaFormatLink tecConnect{"TecConnect", "TecCONNECT V. 2.0+", "*", "", "P1210053.TXT"};
inline constexpr CommaFormatLink teccomm{"Teccomm", "TECCOMM 3.321 for the TEC FDS-300", "*", "10/5/2012",
                                         "F01L01.FIX"};
inline constexpr CommaFormatLink rightTouch{"RightTouch", "Right Touch", "RT*.DAT", "10/5/2012",
                                            "RT1005.DAT"};
inline constexpr CommaFormatLink ris{"Ris", "RIS 2170HP Polling V. 3.1", "*", "2012", "eod1006.ris"};

} // namespace commaformats
