// The user's runtime folder (XDG_RUNTIME_DIR) for Qt. A login session sets
// it; under sudo, ssh without a session, cron or a container it is unset,
// and Qt then warns on every start before falling back to a folder of its
// own. This prepares that same folder, quietly, the way Qt would.
#pragma once

// Call before the backend is made. Does nothing when XDG_RUNTIME_DIR is set;
// otherwise makes <temp>/runtime-<user> (mode 0700, the user's own) and sets
// XDG_RUNTIME_DIR to it. A folder that is not safe (another owner, a
// symbolic link) is left alone, and Qt says so itself.
void PrepareRuntimeDir();
