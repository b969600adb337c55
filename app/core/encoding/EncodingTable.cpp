// The 92 encoding rows. The long and short names are the English texts of the
// string table; a language library may replace them by text id.
#include "app/core/encoding/EncodingTable.h"

namespace Korvelin::App {

// clang-format off
const std::array<EncodingRow, EncodingRowCount> EncodingTable = {{
    {.codePage = 0, .flags = 0x0081, .textId = 61000, .longName = "ANSI", .shortName = "ANSI", .identifiers = "ANSI,ansi,ascii,"}, // 0
    {.codePage = 1, .flags = 0x00C0, .textId = 61001, .longName = "OEM", .shortName = "OEM", .identifiers = "OEM,oem,"}, // 1
    {.codePage = 0, .flags = 0x0028, .textId = 61002, .longName = "UTF-16LE with BOM", .shortName = "UTF-16LE BOM", .identifiers = ""}, // 2
    {.codePage = 0, .flags = 0x0038, .textId = 61003, .longName = "UTF-16BE with BOM", .shortName = "UTF-16BE BOM", .identifiers = ""}, // 3
    {.codePage = 0, .flags = 0x0088, .textId = 61004, .longName = "UTF-16LE", .shortName = "UTF-16LE", .identifiers = "UTF-16,utf16,unicode,ucs2,utf16le,"}, // 4
    {.codePage = 0, .flags = 0x0098, .textId = 61005, .longName = "UTF-16BE", .shortName = "UTF-16BE", .identifiers = "UTF-16BE,utf16be,unicodebe,"}, // 5
    {.codePage = CodePages::Utf8, .flags = 0x0082, .textId = 61006, .longName = "UTF-8", .shortName = "UTF-8", .identifiers = "UTF-8,utf8,utf8mb4,cp65001,"}, // 6
    {.codePage = CodePages::Utf8, .flags = 0x0006, .textId = 61007, .longName = "UTF-8 with BOM", .shortName = "UTF-8 BOM", .identifiers = "UTF-8,utf8,utf8mb4,cp65001,"}, // 7
    {.codePage = 65000, .flags = 0x0180, .textId = 61008, .longName = "UTF-7", .shortName = "UTF-7", .identifiers = "UTF-7,utf7,"}, // 8
    {.codePage = 28591, .flags = 0x00C0, .textId = 61065, .longName = "Latin-1 (ISO 8859-1)", .shortName = "ISO 8859-1", .identifiers = "ISO-8859-1,iso88591,cp819,latin1,ibm819,isoir100,l1,latin,"}, // 9
    {.codePage = 1252, .flags = 0x00C0, .textId = 61067, .longName = "Latin-1 (Windows-1252)", .shortName = "Windows-1252", .identifiers = "Windows-1252,windows1252,cp367,ibm367,us,xansi,cp1252,"}, // 10
    {.codePage = 1250, .flags = 0x00C0, .textId = 61019, .longName = "Latin-2 (Windows-1250)", .shortName = "Windows-1250", .identifiers = "Windows-1250,windows1250,xcp1250,cp1250,"}, // 11
    {.codePage = 1251, .flags = 0x00C0, .textId = 61030, .longName = "Windows-1251", .shortName = "Windows-1251", .identifiers = "Windows-1251,windows1251,xcp1251,cp1251,"}, // 12
    {.codePage = 1253, .flags = 0x00C0, .textId = 61036, .longName = "Windows-1253", .shortName = "Windows-1253", .identifiers = "Windows-1253,windows1253,cp1253,"}, // 13
    {.codePage = 1254, .flags = 0x00C0, .textId = 61061, .longName = "Windows-1254", .shortName = "Windows-1254", .identifiers = "Windows-1254,windows1254,cp1254,"}, // 14
    {.codePage = 1255, .flags = 0x00C0, .textId = 61042, .longName = "Windows-1255", .shortName = "Windows-1255", .identifiers = "Windows-1255,windows1255,cp1255,"}, // 15
    {.codePage = 1256, .flags = 0x00C0, .textId = 61012, .longName = "Windows-1256", .shortName = "Windows-1256", .identifiers = "Windows-1256,windows1256,cp1256,"}, // 16
    {.codePage = 1257, .flags = 0x00C0, .textId = 61015, .longName = "ANSI Baltic (Windows-1257)", .shortName = "Windows-1257", .identifiers = "Windows-1257,windows1257,cp1257,"}, // 17
    {.codePage = 1258, .flags = 0x00C0, .textId = 61063, .longName = "Vietnamese (Windows-1258)", .shortName = "Windows-1258", .identifiers = "Windows-1258,windows1258,cp1258,"}, // 18
    {.codePage = 874, .flags = 0x00C0, .textId = 61057, .longName = "Thai (TIS-620, Windows-874, ISO 8859-11)", .shortName = "TIS-620", .identifiers = "Windows-874,windows874,dos874,cp874,iso885911,tis620,isoir166,thai,"}, // 19
    {.codePage = 932, .flags = 0x00C0, .textId = 61046, .longName = "Shift-JIS", .shortName = "Shift-JIS", .identifiers = "Shift-JIS,shiftjis,csshiftjis,cswindows31j,mskanji,xmscp932,xsjis,cp932,sjis,ms932,"}, // 20
    {.codePage = 936, .flags = 0x00C0, .textId = 61020, .longName = "Simplified Chinese (GBK, GB2312)", .shortName = "GBK", .identifiers = "GBK,gbk,gb2312,chinese,cngb,csgb2312,csgb231280,gb231280,cp936,ms936,"}, // 21
    {.codePage = 949, .flags = 0x00C0, .textId = 61048, .longName = "Unified Hangul Code", .shortName = "UHC", .identifiers = "Windows-949,windows949,ksx1001,ksc56011987,csksc5601,isoir149,korean,ksc56011989,cp949,ms949,uhc,"}, // 22
    {.codePage = 950, .flags = 0x00C0, .textId = 61022, .longName = "Traditional Chinese (Big5, Big5-HKSCS)", .shortName = "Big5", .identifiers = "BIG5,big5,cnbig5,csbig5,xxbig5,cp950,ms950,"}, // 23
    {.codePage = 28592, .flags = 0x00C0, .textId = 61017, .longName = "Latin-2 (ISO 8859-2)", .shortName = "ISO 8859-2", .identifiers = "ISO-8859-2,iso88592,csisolatin2,isoir101,latin2,l2,"}, // 24
    {.codePage = 28593, .flags = 0x00C0, .textId = 61049, .longName = "Southern European (Latin-3, ISO 8859-3)", .shortName = "ISO 8859-3", .identifiers = "ISO-8859-3,iso88593,latin3,isoir109,l3,"}, // 25
    {.codePage = 28594, .flags = 0x00C0, .textId = 61014, .longName = "Baltic (Latin-4, ISO 8859-4)", .shortName = "ISO 8859-4", .identifiers = "ISO-8859-4,iso88594,csisolatin4,isoir110,latin4,l4,"}, // 26
    {.codePage = 28595, .flags = 0x00C0, .textId = 61026, .longName = "ISO 8859-5", .shortName = "ISO 8859-5", .identifiers = "ISO-8859-5,iso88595,csisolatincyrillic,cyrillic,isoir144,"}, // 27
    {.codePage = 28596, .flags = 0x00C0, .textId = 61010, .longName = "ISO 8859-6 (Visual Order)", .shortName = "ISO 8859-6", .identifiers = "ISO-8859-6,iso88596,arabic,csisolatinarabic,ecma114,isoir127,"}, // 28
    {.codePage = 28597, .flags = 0x00C0, .textId = 61034, .longName = "ISO 8859-7", .shortName = "ISO 8859-7", .identifiers = "ISO-8859-7,iso88597,csisolatingreek,ecma118,elot928,greek,greek8,isoir126,"}, // 29
    {.codePage = 28598, .flags = 0x00C0, .textId = 61040, .longName = "ISO 8859-8 (Visual Order)", .shortName = "ISO 8859-8", .identifiers = "ISO-8859-8,iso88598,csisolatinhebrew,hebrew,isoir138,visual,"}, // 30
    {.codePage = 28599, .flags = 0x00C0, .textId = 61059, .longName = "Latin-5 (ISO 8859-9)", .shortName = "ISO 8859-9", .identifiers = "ISO-8859-9,iso88599,csisolatin5,latin5,isoir148,l5,"}, // 31
    {.codePage = 28600, .flags = 0x00C0, .textId = 61051, .longName = "Nordic (Latin-6, ISO 8859-10)", .shortName = "ISO 8859-10", .identifiers = "ISO-8859-10,iso885910,windows28600,latin6,l6,"}, // 32
    {.codePage = 28603, .flags = 0x00C0, .textId = 61031, .longName = "Estonian (Baltic Rim, Latin-7, ISO 8859-13)", .shortName = "ISO 8859-13", .identifiers = "ISO-8859-13,iso885913,latin7,l7,"}, // 33
    {.codePage = 28604, .flags = 0x00C0, .textId = 61055, .longName = "Celtic (Latin-8, ISO 8859-14)", .shortName = "ISO 8859-14", .identifiers = "ISO-8859-14,iso885914,windows28604,latin8,l8,"}, // 34
    {.codePage = 28605, .flags = 0x00C0, .textId = 61050, .longName = "Latin-9 (ISO 8859-15)", .shortName = "ISO 8859-15", .identifiers = "ISO-8859-15,iso885915,latin9,l9,"}, // 35
    {.codePage = 28606, .flags = 0x00C0, .textId = 61054, .longName = "South-Eastern European (Latin-10, ISO 8859-16)", .shortName = "ISO 8859-16", .identifiers = "ISO-8859-16,iso885916,windows28606,latin10,l10,"}, // 36
    {.codePage = 54936, .flags = 0x00C0, .textId = 61021, .longName = "Simplified Chinese (GB18030)", .shortName = "GB18030", .identifiers = "GB18030,gb18030,"}, // 37
    {.codePage = 20866, .flags = 0x00C0, .textId = 61027, .longName = "Russian (KOI8-R)", .shortName = "KOI8-R", .identifiers = "koi8-r,koi8r,cskoi8r,koi,koi8,"}, // 38
    {.codePage = 21866, .flags = 0x00C0, .textId = 61028, .longName = "Ukrainian (KOI8-U)", .shortName = "KOI8-U", .identifiers = "koi8-u,koi8u,koi8ru,"}, // 39
    {.codePage = 20932, .flags = 0x00C0, .textId = 61052, .longName = "EUC Japanese", .shortName = "EUC-JP", .identifiers = "euc-jp,eucjp,ujis,"}, // 40
    {.codePage = 1361, .flags = 0x00C0, .textId = 61047, .longName = "Johab", .shortName = "Johab", .identifiers = "Johab,johab,cp1361,ms1361,"}, // 41
    {.codePage = 51949, .flags = 0x00C0, .textId = 61053, .longName = "EUC Korean", .shortName = "EUC-KR", .identifiers = "euc-kr,euckr,cseuckr,"}, // 42
    {.codePage = 38596, .flags = 0x00C0, .textId = 61011, .longName = "ISO 8859-6-I (Logical Order)", .shortName = "ISO 8859-6-I", .identifiers = "ISO-8859-6-I,iso88596i,"}, // 43
    {.codePage = 38598, .flags = 0x00C0, .textId = 61039, .longName = "ISO 8859-8-I (Logical Order)", .shortName = "ISO 8859-8-I", .identifiers = "ISO-8859-8-I,iso88598i,logical,"}, // 44
    {.codePage = 437, .flags = 0x00C0, .textId = 61074, .longName = "OEM United States (DOS-437)", .shortName = "DOS-437", .identifiers = "IBM437,ibm437,437,cp437,cspc8,codepage437,"}, // 45
    {.codePage = 850, .flags = 0x00C0, .textId = 61064, .longName = "OEM Latin-1 (DOS-850)", .shortName = "DOS-850", .identifiers = "IBM850,ibm850,cp850,"}, // 46
    {.codePage = 858, .flags = 0x00C0, .textId = 61075, .longName = "OEM Latin-1 + Euro Symbol (DOS-858)", .shortName = "DOS-858", .identifiers = "IBM858,ibm858,ibm00858,cp858,"}, // 47
    {.codePage = 852, .flags = 0x00C0, .textId = 61016, .longName = "OEM Latin-2 (DOS-852)", .shortName = "DOS-852", .identifiers = "IBM852,ibm852,cp852,"}, // 48
    {.codePage = 720, .flags = 0x00C0, .textId = 61009, .longName = "Transparent ASMO (DOS-720)", .shortName = "DOS-720", .identifiers = "DOS-720,dos720,cp720,"}, // 49
    {.codePage = 864, .flags = 0x00C0, .textId = 61078, .longName = "OEM Arabic (DOS-864)", .shortName = "OEM Arabic", .identifiers = "IBM864,ibm864,cp864,"}, // 50
    {.codePage = 775, .flags = 0x00C0, .textId = 61013, .longName = "OEM Baltic (DOS-775)", .shortName = "DOS-775", .identifiers = "IBM775,ibm775,cp775,"}, // 51
    {.codePage = 855, .flags = 0x00C0, .textId = 61081, .longName = "OEM Cyrillic (primarily Russian) (IBM855)", .shortName = "OEM Cyrillic", .identifiers = "IBM855,ibm855,cp855,"}, // 52
    {.codePage = 866, .flags = 0x00C0, .textId = 61025, .longName = "OEM Russian (DOS-866)", .shortName = "DOS-866", .identifiers = "CP866,cp866,ibm866,"}, // 53
    {.codePage = 863, .flags = 0x00C0, .textId = 61032, .longName = "OEM French Canadian (DOS-863)", .shortName = "DOS-863", .identifiers = "IBM863,ibm863,cp863,"}, // 54
    {.codePage = 737, .flags = 0x00C0, .textId = 61033, .longName = "OEM Greek (DOS-737)", .shortName = "DOS-737", .identifiers = "IBM737,ibm737,cp737,"}, // 55
    {.codePage = 869, .flags = 0x00C0, .textId = 61037, .longName = "OEM Modern Greek (DOS-869)", .shortName = "DOS-869", .identifiers = "IBM869,ibm869,cp869,"}, // 56
    {.codePage = 862, .flags = 0x00C0, .textId = 61038, .longName = "OEM Hebrew (DOS-862)", .shortName = "DOS-862", .identifiers = "DOS-862,dos862,cp862,"}, // 57
    {.codePage = 861, .flags = 0x00C0, .textId = 61043, .longName = "OEM Icelandic (DOS-861)", .shortName = "DOS-861", .identifiers = "IBM861,ibm861,cp861,"}, // 58
    {.codePage = 865, .flags = 0x00C0, .textId = 61080, .longName = "OEM Nordic (DOS-865)", .shortName = "DOS-865", .identifiers = "IBM865,ibm865,cp865,"}, // 59
    {.codePage = 860, .flags = 0x00C0, .textId = 61076, .longName = "OEM Portuguese (DOS-860)", .shortName = "DOS-860", .identifiers = "IBM860,ibm860,cp860,"}, // 60
    {.codePage = 857, .flags = 0x00C0, .textId = 61058, .longName = "OEM Turkish (DOS-857)", .shortName = "DOS-857", .identifiers = "IBM857,ibm857,cp857,"}, // 61
    {.codePage = 10000, .flags = 0x00C0, .textId = 61066, .longName = "Mac Roman", .shortName = "Mac Roman", .identifiers = "Macintosh,macintosh,macroman,"}, // 62
    {.codePage = 10029, .flags = 0x00C0, .textId = 61018, .longName = "Mac Latin-2", .shortName = "Mac Latin-2", .identifiers = "x-mac-ce,xmacce,maclatin2,"}, // 63
    {.codePage = 10004, .flags = 0x00C0, .textId = 61077, .longName = "Mac Arabic", .shortName = "Mac Arabic", .identifiers = "x-mac-arabic,xmacarabic,"}, // 64
    {.codePage = 10008, .flags = 0x00C0, .textId = 61087, .longName = "Simplified Chinese (Mac)", .shortName = "Mac GB-2312", .identifiers = "x-mac-chinesesimp,xmacchinesesimp,"}, // 65
    {.codePage = 10002, .flags = 0x00C0, .textId = 61090, .longName = "Traditional Chinese (Mac)", .shortName = "Mac Big5", .identifiers = "x-mac-chinesetrad,xmacchinesetrad,"}, // 66
    {.codePage = 10082, .flags = 0x00C0, .textId = 61024, .longName = "Mac Croatian", .shortName = "Mac Croatian", .identifiers = "x-mac-croatian,xmaccroatian,"}, // 67
    {.codePage = 10007, .flags = 0x00C0, .textId = 61029, .longName = "Mac Cyrillic", .shortName = "Mac Cyrillic", .identifiers = "x-mac-cyrillic,xmaccyrillic,"}, // 68
    {.codePage = 10006, .flags = 0x00C0, .textId = 61035, .longName = "Mac Greek", .shortName = "Mac Greek", .identifiers = "x-mac-greek,xmacgreek,"}, // 69
    {.codePage = 10005, .flags = 0x00C0, .textId = 61041, .longName = "Mac Hebrew", .shortName = "Mac Hebrew", .identifiers = "x-mac-hebrew,xmachebrew,"}, // 70
    {.codePage = 10079, .flags = 0x00C0, .textId = 61044, .longName = "Mac Icelandic", .shortName = "Mac Icelandic", .identifiers = "x-mac-icelandic,xmacicelandic,"}, // 71
    {.codePage = 10001, .flags = 0x00C0, .textId = 61082, .longName = "Mac Japanese", .shortName = "Mac Japanese", .identifiers = "x-mac-japanese,xmacjapanese,"}, // 72
    {.codePage = 10003, .flags = 0x00C0, .textId = 61085, .longName = "Mac Korean", .shortName = "Mac Korean", .identifiers = "x-mac-korean,xmackorean,"}, // 73
    {.codePage = 10021, .flags = 0x00C0, .textId = 61056, .longName = "Mac Thai", .shortName = "Mac Thai", .identifiers = "x-mac-thai,xmacthai,"}, // 74
    {.codePage = 10081, .flags = 0x00C0, .textId = 61060, .longName = "Mac Turkish", .shortName = "Mac Turkish", .identifiers = "x-mac-turkish,xmacturkish,"}, // 75
    {.codePage = 10010, .flags = 0x00C0, .textId = 61079, .longName = "Mac Romanian", .shortName = "Mac Romanian", .identifiers = "x-mac-romanian,xmacromanian,"}, // 76
    {.codePage = 10017, .flags = 0x00C0, .textId = 61062, .longName = "Mac Ukrainian", .shortName = "Mac Ukrainian", .identifiers = "x-mac-ukrainian,xmacukrainian,"}, // 77
    {.codePage = 37, .flags = 0x00C0, .textId = 61068, .longName = "US-Canada (IBM037)", .shortName = "EBCDIC (US-Canada)", .identifiers = "ebcdic-cp-us,ebcdiccpus,ebcdiccpca,ebcdiccpwt,ebcdiccpnl,ibm037,cp037,"}, // 78
    {.codePage = 1140, .flags = 0x00C0, .textId = 61069, .longName = "US-Canada + Euro Symbol (IBM1140)", .shortName = "EBCDIC (US-Canada Euro)", .identifiers = "x-ebcdic-cp-us-euro,xebcdiccpuseuro,ibm1140,"}, // 79
    {.codePage = 500, .flags = 0x00C0, .textId = 61070, .longName = "International (IBM500)", .shortName = "EBCDIC (Intl.)", .identifiers = "x-ebcdic-international,xebcdicinternational,ibm500,cp500,"}, // 80
    {.codePage = 870, .flags = 0x00C0, .textId = 61071, .longName = "Latin-2 (IBM870)", .shortName = "EBCDIC (Latin-2)", .identifiers = "CP870,cp870,ebcdiccproece,ebcdiccpyu,csibm870,ibm870,"}, // 81
    {.codePage = 875, .flags = 0x00C0, .textId = 61072, .longName = "Greek Modern (CP875)", .shortName = "EBCDIC (Greek)", .identifiers = "x-EBCDIC-GreekModern,xebcdicgreekmodern,cp875,"}, // 82
    {.codePage = 1026, .flags = 0x00C0, .textId = 61073, .longName = "Turkish (Latin-5) (IBM1026)", .shortName = "EBCDIC (Latin-5)", .identifiers = "CP1026,cp1026,csibm1026,ibm1026,"}, // 83
    {.codePage = 52936, .flags = 0x0180, .textId = 61088, .longName = "Simplified Chinese (HZ-GB2312)", .shortName = "HZ-GB2312", .identifiers = "HZ-GB-2312,hzgb2312,hz,"}, // 84
    {.codePage = 50220, .flags = 0x0180, .textId = 61045, .longName = "ISO 2022 (no halfwidth Katakana)", .shortName = "ISO-2022-JP", .identifiers = "ISO-2022-JP,iso2022jp,"}, // 85
    {.codePage = 50221, .flags = 0x0180, .textId = 61083, .longName = "ISO 2022 (allow 1 byte Kana)", .shortName = "CS ISO-2022-JP", .identifiers = "csISO2022JP,csiso2022jp,"}, // 86
    {.codePage = 50222, .flags = 0x0180, .textId = 61084, .longName = "ISO 2022 (allow 1 byte Kana - SO/SI)", .shortName = "ISO-2022-JP SO/SI", .identifiers = "_iso-2022-jp$SIO,iso2022jpsio,"}, // 87
    {.codePage = 50225, .flags = 0x0180, .textId = 61086, .longName = "ISO 2022 Korean", .shortName = "ISO-2022-KR", .identifiers = "ISO-2022-KR,iso2022kr,csiso2022kr,"}, // 88
    {.codePage = 50227, .flags = 0x0180, .textId = 61089, .longName = "Simplified Chinese (ISO 2022)", .shortName = "ISO-2022-CN(S)", .identifiers = "x-cp50227,xcp50227,"}, // 89
    {.codePage = 50229, .flags = 0x0180, .textId = 61091, .longName = "Traditional Chinese (ISO 2022)", .shortName = "ISO-2022-CN(T)", .identifiers = "ISO-2022-CN,iso2022cn,"}, // 90
    {.codePage = 20000, .flags = 0x00C0, .textId = 61092, .longName = "Traditional Chinese (CNS)", .shortName = "CNS", .identifiers = "x-Chinese-CNS,xchinesecns,"}, // 91
}};
// clang-format on

} // namespace Korvelin::App
