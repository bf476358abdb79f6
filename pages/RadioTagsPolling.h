#pragma once

// A radio-tag state widget asks the tracker for its tags only while its tab is shown; the window
// tells it through this interface whenever the current state tab changes.
class RadioTagsPolling
{
public:
    virtual ~RadioTagsPolling() = default;
    virtual void SetCanBeUpdated(bool shown) = 0;
};
