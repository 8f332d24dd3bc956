// The results a modal window ends with, which its buttons carry.
#pragma once

// Modal results, as callers compare them.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };
