// Keyword lists of the "php" lexer as the PHP scheme fills them (list index,
// words), for benchmarks and for comparing with other highlighters.
#pragma once

#include "LexKeywordsPython.h"

namespace Korvelin::Bench {

// Covers PHP and the markup and script around it in one table. Lists 0 to 6 are for PHP and lists
// 10 to 13 for the embedded languages: HTML elements that take no end tag, then JavaScript
// keywords, module words and classes; 7 to 9 get no words. PHP class names and magic methods are
// lower-cased, as PHP ignores their case, so a new class must be added as datetime, not DateTime.
// Superglobals lack their dollar sign. List 11 is not the keyword macro of the "js" tables: it has
// undefined, but neither get nor set.
inline constexpr LexKeywordList PhpKeywordLists[] = {
    {0, "__halt_compiler( abstract and array( as break callable case catch class clone const continue declare "
        "default die( do echo else elseif empty( enddeclare endfor endforeach endif endswitch endwhile enum eval( "
        "exit( extends false final finally fn for foreach function global goto if implements include include_once "
        "instanceof insteadof interface isset( list( match namespace new null or print private protected public "
        "readonly require require_once return static switch throw trait true try unset( use var while xor yield"},
    {1, "array bool callable false float int iterable mixed never null object parent self static string true void"},
    {2, "appenditerator argumentcountrerror arithmeticerror arrayiterator arrayobject closure datetime "
        "datetimeimmutable datetimezone dateinterval directoryiterator domdocument error errorexception exception "
        "generator invalidargumentexception logicexception pdo pdoexception pdostatement runtimeexception "
        "splfileinfo splfileobject splobjectstorage splqueue splstack stdclass throwable typeerror valueerror "
        "weakmap weakreference"},
    {3, "arrayaccess countable iterator iteratoraggregate jsonserializable serializable stringable traversable "
     "unitenum backedenum"},
    {4, "GLOBALS _COOKIE _ENV _FILES _GET _POST _REQUEST _SERVER _SESSION argc argv http_response_header this"},
    {5, "__CLASS__ __DIR__ __FILE__ __FUNCTION__ __LINE__ __METHOD__ __NAMESPACE__ __TRAIT__ DIRECTORY_SEPARATOR "
        "E_ALL E_ERROR E_NOTICE E_STRICT E_WARNING PHP_EOL PHP_INT_MAX PHP_INT_MIN PHP_OS PHP_VERSION"},
    {6, "__call( __callstatic( __clone( __construct( __debuginfo( __destruct( __get( __invoke( __isset( "
        "__serialize( __set( __set_state( __sleep( __tostring( __unserialize( __unset( __wakeup("},
    {10, "area base br col embed hr img input link meta param source track wbr"},
    {11, "async await break case catch class const continue debugger default delete do else extends false "
         "finally for function if in instanceof let new null of return static super switch this throw true try "
         "typeof undefined var void while with yield"},
    {12, "export from import"},
    {13, "Array Boolean Date Error JSON Map Math Number Object Promise Proxy Reflect RegExp Set String Symbol "
         "WeakMap WeakSet"},
};

} // namespace Korvelin::Bench
