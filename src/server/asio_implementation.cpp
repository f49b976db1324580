// Asio's own compiled parts, built once here instead of in every file that uses Asio.
#include <boost/asio/impl/src.hpp>
