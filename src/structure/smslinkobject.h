#pragma once

#include <memory>

class omFormSMS;
class omObject;
class structureStore;

// The system link object that records each message sent by an SMS-mailing form: the two
// inner links between the message and the recipient object, and the service fields text,
// date, time and result.
class smsLinkObject
{
public:
    smsLinkObject() = delete;

    // The new link object for the form's two objects, not yet stored and without its id;
    // null when one of the objects is missing or the two are linked already.
    static std::unique_ptr<omObject> Make(const structureStore &store, const omFormSMS &form);
    // Points the form's service fields at those of the link object.
    static void Attach(omFormSMS &form);
    // Points the form's service fields at those of the link object that joins its two objects
    // already, as a second form over them shares the first one's: for each, the link object's
    // field of that type and name, else a new field appended to it, whose column its table
    // still lacks. Returns how many fields were appended.
    static int AttachExisting(omObject &link, omFormSMS &form);

    enum ServiceField { Text = 3, Date = 4, Time = 5, Result = 6 };
};
