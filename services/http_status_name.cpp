/*
 * Maps each request status to fixed text through a switch with no default, so a value outside the
 * enumerators leaves it and gives "?".
 */
#include "services/http_fetcher.h"

namespace Services {

const char* StatusName(HttpResult::Status status) {
    switch (status) {
        case HttpResult::Status::Ok: return "Ok";
        case HttpResult::Status::HttpError: return "HttpError";
        case HttpResult::Status::Refused: return "Refused";
        case HttpResult::Status::Failed: return "Failed";
        case HttpResult::Status::TooLarge: return "TooLarge";
        case HttpResult::Status::Stopped: return "Stopped";
    }
    return "?";
}

}  // namespace Services
