// Keyword lists of the "python" lexer as its scheme fills them (list index,
// words), for benchmarks and for comparing with other highlighters.
#pragma once

namespace Korvelin::Bench {

// Defines the pair of list number and words that the keyword tables are built from, and the Python
// table itself. The other keyword headers include this one for the type. StoreOwnKeywordLists
// walks the rows of a table in order and passes both members to its callback, so each row is one
// store call. The tables are inline constexpr arrays, so several sources can include them without
// clashing definitions, and std::size can take the row count from the array type.
struct LexKeywordList {
    // Written out in each row since a table may skip numbers: the PHP table has eleven rows, yet
    // its last index is 13. No table uses the same index twice.
    int index;
    // Words separated by one space, with none at either end. Long lists are split over adjacent
    // literals that the compiler joins, so each join needs a space on one side: without the one
    // after global in Python's list 0, "globalif" would replace both global and if. The pointer
    // refers to a string literal, which lives as long as the program and must not be freed.
    const char *words;
};

// A ( at the end belongs to the word and keeps a call apart from a bare name: type is a keyword in
// list 0, type( a builtin in list 3. Likewise list 4 holds special attributes such as __doc__, and
// list 5 special methods such as __init__(. Python 2 names (basestring, unicode, xrange) stand
// beside newer words such as async and match, so code of either generation finds its words here.
inline constexpr LexKeywordList PythonKeywordLists[] = {
    {0, "and as assert async await break case class continue def del elif else except exec finally for from global "
        "if import in is lambda match nonlocal not or pass print raise return try type while with yield"},
    {1, "basestring bool bytearray bytes complex dict float frozenset int list long memoryview object set slice str "
        "tuple unicode xrange"},
    {2, "Ellipsis False None NotImplemented True __debug__ __main__ self"},
    {3, "__import__( abs( aiter( all( anext( any( ascii( bin( breakpoint( callable( chr( classmethod( compile( "
        "delattr( dir( divmod( enumerate( eval( filter( format( getattr( globals( hasattr( hash( help( hex( id( "
        "input( isinstance( issubclass( iter( len( locals( map( max( min( next( oct( open( ord( pow( property( "
        "range( repr( reversed( round( setattr( sorted( staticmethod( sum( super( type( vars( zip("},
    {4, "__all__ __annotations__ __bases__ __builtins__ __class__ __closure__ __code__ __defaults__ __dict__ __doc__ "
        "__file__ __func__ __globals__ __kwdefaults__ __loader__ __module__ __mro__ __name__ __package__ __path__ "
        "__qualname__ __self__ __slots__ __spec__ __version__ __weakref__"},
    {5, "__abs__( __add__( __aenter__( __aexit__( __aiter__( __and__( __anext__( __await__( __bool__( __bytes__( "
        "__call__( __ceil__( __class_getitem__( __complex__( __contains__( __copy__( __deepcopy__( __del__( "
        "__delattr__( __delete__( __delitem__( __dir__( __divmod__( __enter__( __eq__( __exit__( __float__( "
        "__floor__( __floordiv__( __format__( __fspath__( __ge__( __get__( __getattr__( __getattribute__( "
        "__getitem__( __getnewargs__( __getstate__( __gt__( __hash__( __iadd__( __iand__( __ifloordiv__( "
        "__ilshift__( __imatmul__( __imod__( __imul__( __index__( __init__( __init_subclass__( __instancecheck__( "
        "__int__( __invert__( __ior__( __ipow__( __irshift__( __isub__( __iter__( __itruediv__( __ixor__( __le__( "
        "__len__( __length_hint__( __lshift__( __lt__( __matmul__( __missing__( __mod__( __mul__( __ne__( __neg__( "
        "__new__( __next__( __or__( __pos__( __post_init__( __pow__( __radd__( __rand__( __rdivmod__( __reduce__( "
        "__reduce_ex__( __repr__( __reversed__( __rfloordiv__( __rlshift__( __rmatmul__( __rmod__( __rmul__( "
        "__ror__( __round__( __rpow__( __rrshift__( __rshift__( __rsub__( __rtruediv__( __rxor__( __set__( "
        "__set_name__( __setattr__( __setitem__( __setstate__( __sizeof__( __str__( __sub__( __subclasscheck__( "
        "__subclasshook__( __truediv__( __trunc__( __xor__("},
    {6, "ABC ABCMeta ArgumentParser ArithmeticError AssertionError AttributeError BaseException BaseExceptionGroup "
        "BlockingIOError BrokenPipeError BufferError BytesWarning ChildProcessError ConnectionAbortedError "
        "ConnectionError ConnectionRefusedError ConnectionResetError DeprecationWarning EOFError EncodingWarning "
        "Enum EnvironmentError Exception ExceptionGroup FileExistsError FileNotFoundError FloatingPointError "
        "FutureWarning GeneratorExit IOError ImportError ImportWarning IndentationError IndexError "
        "InterruptedError IsADirectoryError KeyError KeyboardInterrupt LookupError MemoryError "
        "ModuleNotFoundError NameError NotADirectoryError NotImplementedError OSError OrderedDict OverflowError "
        "Path PendingDeprecationWarning PermissionError ProcessLookupError RecursionError ReferenceError "
        "ResourceWarning RuntimeError RuntimeWarning StopAsyncIteration StopIteration SyntaxError SyntaxWarning "
        "SystemError SystemExit TabError TimeoutError TypeError UnboundLocalError UnicodeDecodeError "
        "UnicodeEncodeError UnicodeError UnicodeTranslateError UnicodeWarning UserWarning ValueError Warning "
        "ZeroDivisionError"},
};

} // namespace Korvelin::Bench
