// The scheme "Python Script": lexer "python", its named styles and keyword lists.
#include "schemes/table/SchemeRecord.h"

namespace Korvelin::Schemes {

namespace {

// Supplies the data of one colouring scheme: these word lists and the style table below are local
// to the file, and the exported record at the end ties them together for other code. A list is
// known by its index, so slot 10 has to stay for 11 and 12 to keep their numbers. The bound of 13
// rejects a fourteenth list at compile time, whereas a dropped one would leave a null pointer at
// the end. Adjacent literals are joined with nothing between them, so a continued line must end in
// a space, or "from" and "global" would become "fromglobal".
constexpr const char *PythonScriptKeywords[13] = {
    // 0: keywords
    "and as assert async await break case class continue def del elif else except exec finally for from "
    "global if import in is lambda match nonlocal not or pass print raise return try type while with "
    "yield",
    // 1: built-in types
    "basestring bool bytearray bytes complex dict float frozenset int list long memoryview object range "
    "set slice str tuple type unicode xrange",
    // 2: constants
    "Ellipsis False None NotImplemented True __debug__ __main__ self",
    // 3: built-in functions
    "__import__( abs( aiter( all( anext( any( ascii( bin( breakpoint( callable( chr( classmethod( "
    "compile( delattr( dir( divmod( enumerate( eval( exec( filter( format( getattr( globals( hasattr( "
    "hash( help( hex( id( input( isinstance( issubclass( iter( len( locals( map( max( min( next( oct( "
    "open( ord( pow( print( property( repr( reversed( round( setattr( sorted( staticmethod( sum( super( "
    "vars( zip(",
    // 4: attributes
    "__all__ __annotations__ __bases__ __builtins__ __class__ __closure__ __code__ __defaults__ __dict__ "
    "__doc__ __file__ __func__ __globals__ __kwdefaults__ __loader__ __module__ __mro__ __name__ "
    "__package__ __path__ __qualname__ __self__ __slots__ __spec__ __type_params__ __version__ "
    "__weakref__",
    // 5: magic methods
    "__abs__( __add__( __aenter__( __aexit__( __aiter__( __and__( __anext__( __await__( __bool__( "
    "__bytes__( __call__( __ceil__( __class_getitem__( __complex__( __contains__( __del__( __delattr__( "
    "__delete__( __delitem__( __dir__( __divmod__( __enter__( __eq__( __exit__( __float__( __floor__( "
    "__floordiv__( __format__( __ge__( __get__( __getattr__( __getattribute__( __getitem__( __gt__( "
    "__hash__( __iadd__( __iand__( __ifloordiv__( __ilshift__( __imatmul__( __imod__( __imul__( "
    "__index__( __init__( __init_subclass__( __int__( __invert__( __ior__( __ipow__( __irshift__( "
    "__isub__( __iter__( __itruediv__( __ixor__( __le__( __len__( __length_hint__( __lshift__( __lt__( "
    "__matmul__( __missing__( __mod__( __mul__( __ne__( __neg__( __new__( __next__( __or__( __pos__( "
    "__pow__( __radd__( __rand__( __rdivmod__( __reduce__( __reduce_ex__( __repr__( __reversed__( "
    "__rfloordiv__( __rlshift__( __rmatmul__( __rmod__( __rmul__( __ror__( __round__( __rpow__( "
    "__rrshift__( __rshift__( __rsub__( __rtruediv__( __rxor__( __set__( __set_name__( __setattr__( "
    "__setitem__( __sizeof__( __str__( __sub__( __subclasshook__( __truediv__( __trunc__( __xor__(",
    // 6: classes
    "ABC ArgumentParser ArithmeticError AssertionError AttributeError BaseException BaseExceptionGroup "
    "BlockingIOError BrokenPipeError BufferError BytesWarning ChildProcessError ConnectionAbortedError "
    "ConnectionError ConnectionRefusedError ConnectionResetError Counter DeprecationWarning EOFError "
    "EncodingWarning Enum EnvironmentError Exception ExceptionGroup FileExistsError FileNotFoundError "
    "FloatingPointError FutureWarning GeneratorExit IOError ImportError ImportWarning IndentationError "
    "IndexError InterruptedError IsADirectoryError KeyError KeyboardInterrupt LookupError MemoryError "
    "ModuleNotFoundError NameError NotADirectoryError NotImplementedError OSError OrderedDict "
    "OverflowError Path PendingDeprecationWarning PermissionError ProcessLookupError RecursionError "
    "ReferenceError ResourceWarning RuntimeError RuntimeWarning StopAsyncIteration StopIteration "
    "SyntaxError SyntaxWarning SystemError SystemExit TabError TimeoutError TypeError UnboundLocalError "
    "UnicodeDecodeError UnicodeEncodeError UnicodeError UnicodeTranslateError UnicodeWarning UserWarning "
    "ValueError Warning ZeroDivisionError defaultdict deque namedtuple",
    // 7: decorators
    "abstractmethod cache cached_property classmethod contextmanager dataclass functools.wraps lru_cache "
    "override property staticmethod total_ordering wraps",
    // 8: modules
    "abc argparse array ast asyncio base64 bisect builtins collections contextlib copy csv ctypes "
    "dataclasses datetime decimal difflib enum fnmatch fractions functools gc getpass glob gzip hashlib "
    "heapq hmac html http importlib inspect io itertools json logging math multiprocessing operator os "
    "pathlib pickle platform pprint queue random re secrets select shlex shutil signal socket sqlite3 "
    "ssl statistics string struct subprocess sys tempfile textwrap threading time timeit tkinter tomllib "
    "traceback types typing unittest urllib uuid warnings weakref xml zipfile zlib",
    // 9: library functions
    "append clear copy count decode encode endswith extend find format get items join keys lower pop "
    "popitem replace setdefault split splitlines startswith strip update upper values",
    // 10: constants
    "",
    // 11: keyword arguments
    "default dest encoding end errors file flush help key maxsplit metavar mode nargs newline required "
    "reverse sep type",
    // 12: doc-comment tags
    "arg argument cvar except exception ivar key keyword meta param parameter raise raises return "
    "returns rtype type var vartype",
};

// Each entry gives one name and one default look to a group of style numbers. Styles(48, 49, 52,
// 53) makes four numbers share Formatted String, while 50, 51, 54 and 55 form its triple-quoted
// counterpart, so a regrouping must move a number rather than copy it. From String to Triple
// Quoted Bytes the entries cover 40 to 63 with no gap or repeat, which is the range the record
// below declares as strings. Numbers 12 and 24 to 39 have no entry. A default look is a list of
// attributes separated by semicolons, as in "bold; fore:#A46000".
constexpr StyleEntry PythonScriptEntries[] = {
    {.styleNumbers = Styles(0), .stringId = 63226, .name = u"Default", .defaultValue = u""},
    {.styleNumbers = Styles(1, 2), .stringId = 63230, .name = u"Comment", .defaultValue = u"fore:#608060"},
    {.styleNumbers = Styles(3), .stringId = 63232, .name = u"Doc Comment Tag", .defaultValue = u"fore:#408080"},
    {.styleNumbers = Styles(4), .stringId = 63255, .name = u"Task Marker", .defaultValue = u"bold; fore:#408080"},
    {.styleNumbers = Styles(5), .stringId = 63241, .name = u"Number", .defaultValue = u"fore:#FF0000"},
    {.styleNumbers = Styles(6), .stringId = 63233, .name = u"Keyword", .defaultValue = u"fore:#0000FF"},
    {.styleNumbers = Styles(7), .stringId = 63254, .name = u"Type", .defaultValue = u"fore:#007F7F"},
    {.styleNumbers = Styles(8), .stringId = 63245, .name = u"Class", .defaultValue = u"bold; fore:#007F7F"},
    {.styleNumbers = Styles(9),
     .stringId = 63283,
     .name = u"Function Definition",
     .defaultValue = u"bold; fore:#A46000"},
    {.styleNumbers = Styles(10, 11), .stringId = 63237, .name = u"Operator", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(13), .stringId = 63282, .name = u"Decorator", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(14), .stringId = 63285, .name = u"Built-in Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(15), .stringId = 63286, .name = u"Built-in Constant", .defaultValue = u"fore:#B000B0"},
    {.styleNumbers = Styles(16), .stringId = 63249, .name = u"Attribute", .defaultValue = u"fore:#FF8000"},
    {.styleNumbers = Styles(17), .stringId = 63287, .name = u"Magic Method", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(18), .stringId = 63252, .name = u"Function", .defaultValue = u"fore:#A46000"},
    {.styleNumbers = Styles(19), .stringId = 63240, .name = u"Escape Sequence", .defaultValue = u"fore:#0080C0"},
    {.styleNumbers = Styles(20), .stringId = 63257, .name = u"Format Specifier", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(21, 22), .stringId = 63258, .name = u"Placeholder", .defaultValue = u"fore:#7C5AF3"},
    {.styleNumbers = Styles(23), .stringId = 63288, .name = u"Key", .defaultValue = u"fore:#648000"},
    {.styleNumbers = Styles(40, 41), .stringId = 63238, .name = u"String", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(42, 43),
     .stringId = 63289,
     .name = u"Triple Quoted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(44, 45, 46, 47), .stringId = 63239, .name = u"Raw String", .defaultValue = u"fore:#008080"},
    {.styleNumbers = Styles(48, 49, 52, 53),
     .stringId = 63290,
     .name = u"Formatted String",
     .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(50, 51, 54, 55),
     .stringId = 63291,
     .name = u"Triple Quoted Formatted String",
     .defaultValue = u"fore:#F08000"},
    {.styleNumbers = Styles(56, 57, 60, 61), .stringId = 63292, .name = u"Bytes", .defaultValue = u"fore:#008000"},
    {.styleNumbers = Styles(58, 59, 62, 63),
     .stringId = 63293,
     .name = u"Triple Quoted Bytes",
     .defaultValue = u"fore:#F08000"},
};

} // namespace

// The extern is needed because a const object at namespace scope otherwise has internal linkage
// and could not be named from another source file. The style fields repeat numbers from the table
// above, so renumbering an entry means changing both: 9 is Function Definition, 19 Escape
// Sequence, 20 Format Specifier, and 10 and 11 are the Operator pair. Comment styles end at 4,
// which takes in Doc Comment Tag and Task Marker. keywordAttributes has thirteen non-zero hex
// digits, six 4s above seven 2s, as many as there are keyword lists, so adding or moving a list
// means revisiting it.
extern const SchemeRecord SchemePythonScript{
    .lexerId = 2,
    .stringId = 63032,
    .attributes = 0x0278,
    .tabWidth = 4,
    .indentWidth = 4,
    .foldLevelMask = 0x06,
    .definitionStyle = 9,
    .escapeChar = '\\',
    .escapeStyle = 19,
    .formatStyle = 20,
    .blockKeywordStyle = 0,
    .charLiteralStyle = 0,
    .noPairAfterStyle = 0,
    .operatorStyles = {10, 11},
    .keywordAttributes = 0x0004444442222222,
    .lastCommentStyle = 4,
    .firstStringStyle = 40,
    .lastStringStyle = 63,
    .builtinUseDefaultCodeStyle = 1,
    .name = u"Python Script",
    .defaultExtensions = u"py; pyw; pyx; pxd; pxi; pyi; py3; pth; boo; empy; cobra; gs; bzl; bazel; BUILD; mojo",
    .keywordLists = PythonScriptKeywords,
    .styles = PythonScriptEntries,
};

} // namespace Korvelin::Schemes
